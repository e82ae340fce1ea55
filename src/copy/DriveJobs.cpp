// The worker's phases before the copy: format, format check, test, and emptying or the
// removal of the player's index files.
#include "app/FormatLimiter.h"
#include "copy/DriveCopyThread.h"
#include "copy/DriveFrameLink.h"
#include "copy/DriveListing.h"
#include "copy/PlayerFiles.h"
#include "copy/ProgressUnits.h"
#include "copy/WorkerErrors.h"
#include "drives/FormatVolume.h"
#include "drives/VolumeInfo.h"
#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvo {

namespace {

constexpr int kFormatSlotPollMs = 500;

QByteArray TestText() {
    QByteArray text;
    for (int line = 2; line <= 101; ++line)
        text += "Talvo Copy Test - temporary file - line " + QByteArray::number(line) + "\r\n";
    return text;
}

// 0 or the errno of the failing step.
int WriteWholeFile(const QString& path, const QByteArray& content) {
    const int fd = open(EncodeFileName(path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return errno;
    int result = 0;
    if (write(fd, content.constData(), size_t(content.size())) != content.size())
        result = errno ? errno : ENOSPC;
    if (close(fd) != 0 && result == 0)
        result = errno;
    return result;
}

int ErrnoOr(int fallback) {
    return errno ? errno : fallback;
}

class FormatSlot {
public:
    ~FormatSlot() { FormatLimiter().FinishAction(); }
};

} // namespace

void TDriveCopyThread::TestDrive() {
    ChangeState(dsTesting);
    LogMain(QStringLiteral("Test drive %1").arg(DrivePath), -1);
    const QString testFile = DrivePath + QStringLiteral("$$test$$.tmp");
    if (QFile::exists(testFile) && !QFile::remove(testFile) && QFile::exists(testFile))
        return SetError(kTestFileLeft);
    QByteArray text = TestText();
    const int64_t room = GetFreeSpace(DrivePath) - 2;
    if (room < text.size())
        text.truncate(qMax<int64_t>(room, 0));
    WriteTestFile(testFile, text);
    if (!Terminated())
        AddProgress(kTestUnits);
}

void TDriveCopyThread::WriteTestFile(const QString& testFile, const QByteArray& content) {
    const int written = WriteWholeFile(testFile, content);
    if (written != 0) {
        QFile::remove(testFile);
        return SetError(written == EROFS ? kWriteProtected : written);
    }
    QFile file(testFile);
    if (!file.open(QIODevice::ReadOnly))
        return SetError(kCannotMake);
    const bool same = file.readAll() == content;
    file.close();
    if (!same)
        return SetError(kTestReadBack);
    errno = 0;
    if (!QFile::remove(testFile) && QFile::exists(testFile))
        SetError(ErrnoOr(kCannotDelete));
}

bool TDriveCopyThread::WaitForFormatSlot() {
    while (!Terminated()) {
        if (FormatLimiter().OKToStartAction())
            return true;
        ChangeState(dsWaiting);
        Pause(kFormatSlotPollMs);
        PumpMessages();
    }
    return false;
}

void TDriveCopyThread::FormatDrive() {
    ChangeState(dsFormatting);
    if (Terminated())
        return;
    FFormatStartCount = ProgressCount;
    if (WaitForFormatSlot()) {
        const FormatSlot slot;
        if (!Terminated()) {
            ChangeState(dsFormatting);
            QString mountedOn;
            FormatVolume(*this, DrivePath, MountPoint,
                         {FProject->FInitializeDrive != DriveInitialization::FullFormat,
                          FProject->FFileSystem, FProject->FAllocationSize},
                         &mountedOn);
            // A label the new file system cannot take as it was gives another folder.
            if (!mountedOn.isEmpty() && mountedOn != DriveRoot && DrivePath == DriveRoot)
                MoveDestination(mountedOn);
        }
    }
    if (Terminated())
        return;
    ProgressCount = FFormatStartCount + FormatUnits();
    ReportProgress();
}

void TDriveCopyThread::CheckFormat() {
    const VolumeFormat actual = ReadVolumeInfo(DriveRoot);
    FActualFileSystem = actual.fileSystem;
    FActualClusterSize = actual.clusterSize;
    if (FProject)
        CheckFormatResult(*this, actual, FProject->FFileSystem, FProject->TargetAllocationSize());
}

void TDriveCopyThread::EmptyDrive() {
    ChangeState(dsEmptying);
    LogMain(QStringLiteral("Empty drive %1").arg(DrivePath), -1);
    const bool leaveRootFiles =
        !FDriveStates.Contains(dsFormatting) && !FDriveStates.Contains(dsEmptying);
    EmptyDir(QString(), leaveRootFiles);
    if (!Terminated())
        AddProgress(kEmptyFolderUnits);
}

void TDriveCopyThread::EmptyDir(const QString& folder, bool leaveRootFiles) {
    if (Terminated())
        return;
    for (const DriveEntry& entry : ListDriveFolder(DrivePath, folder)) {
        if (Terminated() || Detached())
            break;
        if (entry.isFolder)
            EmptyFolderEntry(entry.relativePath);
        else if (IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden) ||
                 !(leaveRootFiles && folder.isEmpty()))
            DeleteFileEntry(entry.relativePath);
    }
    if (!Terminated())
        AddProgress(kEmptyFolderUnits);
}

void TDriveCopyThread::EmptyFolderEntry(const QString& folder) {
    EmptyDir(folder + u'/', false);
    if (Terminated())
        return;
    const QString path = DrivePath + folder;
    if (!FolderIsEmpty(path))
        return SetError(kFolderNotEmpty);
    errno = 0;
    if (!RemoveFolderForced(path))
        return SetError(ErrnoOr(kFolderStays));
    if (Terminated())
        return;
    LogDevice(QStringLiteral("Directory \"%1\" removed.").arg(folder), 0, false);
}

void TDriveCopyThread::DeleteFileEntry(const QString& path) {
    errno = 0;
    if (!DeleteFileForced(DrivePath + path))
        SetError(ErrnoOr(kCannotDelete));
}

int32_t TDriveCopyThread::CountDirs(const QString& folder) const {
    int32_t count = 0;
    for (const DriveEntry& entry : ListDriveFolder(DrivePath, folder)) {
        if (Detached())
            break;
        if (entry.isFolder)
            count += 1 + CountDirs(entry.relativePath + u'/');
    }
    return count;
}

// A player builds its index from what it finds on the drive; the index of the old content
// would hide the new. Emptying removes it with everything else; a copy onto what the drive
// keeps removes it here.
void TDriveCopyThread::RemovePlayerIndexFiles(const QString& folder) {
    const bool descend = PlayerIndexFilesInSubFolders(FProject);
    for (const DriveEntry& entry : ListDriveFolder(DrivePath, folder)) {
        if (Terminated() || Detached())
            return;
        if (entry.isFolder) {
            if (descend)
                RemovePlayerIndexFiles(entry.relativePath + u'/');
        } else if (IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden)) {
            LogDevice(QStringLiteral("Delete player index file \"%1\"")
                          .arg(DrivePath + entry.relativePath),
                      -1, false);
            DeleteFileEntry(entry.relativePath);
            if (!Terminated())
                LogDevice(QString(), 0, true);
        }
    }
}

} // namespace talvo
