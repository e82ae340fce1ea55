// The copy phase: target folders and files, one item of the source list after another.
#include "copy/DriveCopyThread.h"
#include "copy/DriveFrameLink.h"
#include "copy/DriveListing.h"
#include "copy/FileCopy.h"
#include "copy/TargetFiles.h"
#include "copy/TitleTags.h"
#include "copy/WorkerErrors.h"
#include "drives/DriveIdentity.h"
#include "drives/VolumeLabel.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"
#include "support/Translation.h"

#include <QElapsedTimer>
#include <QTime>
#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace talvo {

namespace {

bool IsFolderEntry(const TSourceRec& item) {
    return item.DerivePath.endsWith(u'\\');
}

QString ParentFolder(const QString& path) {
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace

void TDriveCopyThread::CopyProject() {
    ChangeState(dsCopying);
    ReportProgress();
    ProjectTotals totals;
    totals.files = FProject->TargetFileCount();
    totals.folders = FProject->FTargetDirCount;
    LogMain(QStringLiteral("Copying project \"%1\" Totals: %2")
                .arg(FProject->FProjectTitle, ProjectSummaryText(totals, false, true)),
            -1);
    QElapsedTimer elapsed;
    elapsed.start();
    QString madeFolder;
    for (int i = 0; i < int(FProject->FSourceList.size()) && !Terminated(); ++i) {
        const TSourceRec& item = *FProject->SourceItem(i);
        if (item.Omitted())
            continue;
        if (fSourcePass)
            fSourcePass->MoveTo(i);
        if (!DestinationStays())
            break;
        // Items of one folder follow each other: the folder is made once for all of them.
        const QString folder = TargetFolderOf(item.DerivePath);
        if (folder != madeFolder && ForceTargetDir(NativeTargetPath(DrivePath, folder)))
            madeFolder = folder;
        if (Terminated())
            break;
        ProgressItemWhole = item.ProgressForCopy();
        if (!IsFolderEntry(item)) {
            CopyItem(QStringLiteral("Copy"), i);
            // A drive pulled while the file was copied fails the copy first: its log then
            // also says that the drive is gone, which is the reason.
            if (Terminated()) {
                DestinationStays();
                break;
            }
        }
        AddProgress(ProgressItemWhole);
    }
    // Its part of the shared reading is done: the others no longer wait for it.
    fSourcePass.reset();
    fFlush.Start(DrivePath);
    if (Terminated())
        return;
    LogCopyTotals(elapsed.elapsed());
    if (FProject->FSetDriveVolume)
        LabelVolume();
}

void TDriveCopyThread::LogCopyTotals(qint64 elapsedMs) {
    if (FProject->FSourceFileSize <= 0)
        return;
    QString line =
        QStringLiteral("Copied %1 from %2 in %3")
            .arg(FormatSize(FProject->FSourceFileSize),
                 MesgCount(int64_t(FProject->FSourceList.size()), Msg::FileCount, Msg::FilesCount),
                 QTime(0, 0).addMSecs(int(elapsedMs)).toString(QStringLiteral("hh:mm:ss")));
    if (elapsedMs > 0)
        line += QStringLiteral(" at %1 per second")
                    .arg(FormatSize(std::llround(FProject->FSourceFileSize * 1000.0 / elapsedMs)));
    LogDevice(line, -1, false);
}

// Only a volume of its own can take a label; a destination folder keeps its volume's.
// The label is written while the volume is off its folder; mounted again, it may have
// another device number.
void TDriveCopyThread::LabelVolume() {
    if (!IsVolumeRoot(DrivePath) || !AwaitFlush())
        return;
    QString mountedOn;
    SetVolumeLabel(*this, DrivePath, FProject->FDriveVolume, &mountedOn);
    if (!mountedOn.isEmpty() && mountedOn != DrivePath)
        MoveDestination(mountedOn);
    NoteDestinationVolume();
}

// The job goes on at the folder where the volume is now, and its panel follows it.
void TDriveCopyThread::MoveDestination(const QString& root) {
    DrivePath = DriveRoot = root;
    if (!MountPoint.isEmpty())
        MountPoint = root;
    OnPanelThread([this, root] { DriveFrame->DriveMoved(root); });
}

// What was copied must be on the medium before anything reports it there: false when it
// cannot be, which fails the job.
bool TDriveCopyThread::AwaitFlush() {
    const int error = fFlush.Wait();
    if (error == 0)
        return true;
    LogDevice(QStringLiteral("Flush drive %1").arg(DrivePath), -1, false);
    SetError(error);
    return false;
}

// A volume destination that is no longer mounted (pulled, or not mounted again after its
// format) leaves only its empty folder on the disk below: nothing may be written there.
void TDriveCopyThread::NoteDestinationVolume() {
    if (!MountPoint.isEmpty() && !IsVolumeRoot(DrivePath)) {
        LogDevice(QStringLiteral("Check drive %1").arg(DrivePath), -1, false);
        SetError(kDriveGone);
        return;
    }
    fDestinationVolume.Note(DrivePath);
}

// A pulled drive whose writes still succeed (a lazy unmount keeps the volume alive until
// its last file is closed) is noticed here, before anything lands on the disk below.
bool TDriveCopyThread::DestinationStays() {
    if (fDestinationVolume.Stays())
        return true;
    LogDevice(QStringLiteral("Check drive %1").arg(DrivePath), -1, false);
    SetError(kDriveGone);
    return false;
}

bool TDriveCopyThread::ForceTargetDir(const QString& folder) {
    if (FProject->FOverwriteFiles == OverwriteRule::UpdateOnly)
        return true;
    const QString path = StripTrailingDelimiter(folder);
    if (path.size() <= StripTrailingDelimiter(DrivePath).size())
        return true;
    if (IsFolder(path))
        return FolderOnDestination(path);
    const QString parent = ParentFolder(path);
    if (!parent.isEmpty() && parent != path && !ForceTargetDir(parent))
        return false;
    LogDevice(QStringLiteral("Create Dir \"%1\"").arg(path), -1, false);
    errno = 0;
    const bool made = mkdir(EncodeFileName(path).constData(), 0755) == 0;
    const int error = made ? 0 : errno;
    SetError(error);
    // Pulled after the last look, the stick left its mount folder behind: the folder just
    // made there is on the disk below, and goes again.
    if (made && !fDestinationVolume.Holds(path)) {
        rmdir(EncodeFileName(path).constData());
        LogDevice(QStringLiteral("Check drive %1").arg(DrivePath), -1, false);
        SetError(kDriveGone);
        return false;
    }
    return made || error == EEXIST;
}

// A folder the medium already holds may be a link, or have one on its way: out of the
// volume, or onto another one mounted inside it. Nothing is copied through it.
bool TDriveCopyThread::FolderOnDestination(const QString& path) {
    const FileDescriptor folder =
        DriveTree(DrivePath).OpenFolder(EncodeFileName(path.mid(DrivePath.size())), O_PATH);
    if (folder.IsValid())
        return true;
    FailWithLine(QStringLiteral("Check Dir \"%1\"").arg(path), errno);
    return false;
}

// Told by the first file the copy reads: the sources of one project lie on one volume
// as a rule, and a guess that is wrong costs time, nothing else.
bool TDriveCopyThread::DestinationOnSourceVolume() const {
    for (const auto& item : FProject->FSourceList) {
        if (item->Omitted() || IsFolderEntry(*item))
            continue;
        struct stat source {};
        struct stat destination {};
        return ::stat(EncodeFileName(item->SourcePath).constData(), &source) == 0 &&
               ::stat(EncodeFileName(DrivePath).constData(), &destination) == 0 &&
               source.st_dev == destination.st_dev;
    }
    return false;
}

bool TDriveCopyThread::MayExist() const {
    return FProject->FInitializeDrive == DriveInitialization::Keep;
}

bool TDriveCopyThread::ShouldCopy(int index, const QString& target) {
    const bool exists = MayExist() && PathExists(target);
    switch (FProject->FOverwriteFiles) {
    case OverwriteRule::SkipExisting:
        return !exists;
    case OverwriteRule::SkipMatching: {
        TargetFiles targets(DrivePath);
        return !(exists && VerifyItem(index, target, targets, false));
    }
    case OverwriteRule::Always:
        return true;
    case OverwriteRule::UpdateOnly:
        break;
    }
    return exists;
}

bool TDriveCopyThread::CopyItem(const QString& label, int index) {
    const TSourceRec& item = *FProject->SourceItem(index);
    const QString target = NativeTargetPath(DrivePath, item.DerivePath);
    if (!ShouldCopy(index, target)) {
        const QString why = FProject->FOverwriteFiles == OverwriteRule::UpdateOnly
                                ? QStringLiteral(" bypassed, target file does not exist")
                                : QStringLiteral(" bypassed, target file already exists");
        LogDevice(QStringLiteral("%1 \"%2\" -> \"%3\"%4").arg(label, item.SourcePath, target, why),
                  -1, false);
        LogDevice(QString(), 0, true);
        return true;
    }
    LogDevice(QStringLiteral("%1 \"%2\" (%3) -> \"%4\"")
                  .arg(label, item.SourcePath, FormatSize(item.FileSize), target),
              -1, false);
    const auto progress = [&](int64_t bytesDone) {
        if (Terminated())
            return false;
        CopyProgress(item.FileSize, bytesDone);
        return true;
    };
    const int result =
        CopyFileWithProgress(item.SourcePath, target, progress,
                             fSourcePass ? fSourcePass->ChunksOf(index) : SharedChunkFn());
    if (result == 0) {
        // The copy carries the source's times; clearing tags rewrites the file.
        if (FProject->FStripTitleTags) {
            ClearTitleTags(target);
            SetFileTimeFrom(target, item.SourcePath);
        }
        LogDevice(QString(), 0, true);
    } else {
        SetError(result);
    }
    return FErrorCode == 0 || FErrorCode == ENOENT;
}

} // namespace talvo
