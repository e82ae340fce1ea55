// The verification phase: the drive's scan, the checks of the drive as a whole, every
// target against its source, the entries that do not belong, and the final state.
#include "app/ProgramSettings.h"
#include "copy/CachedPages.h"
#include "copy/DriveCopyThread.h"
#include "copy/DriveFrameLink.h"
#include "copy/DriveListing.h"
#include "copy/PlayerFiles.h"
#include "copy/TargetFiles.h"
#include "copy/TargetPathIndex.h"
#include "drives/DriveIdentity.h"
#include "drives/FormatVolume.h"
#include "drives/MountTable.h"
#include "project/FileHasher.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/FileUtils.h"
#include "support/PathForms.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"

#include <QLocale>
#include <optional>
#include <utility>

namespace talvo {

namespace {

constexpr int64_t kGiB = int64_t{1} << 30;
constexpr int64_t kMiB = int64_t{1} << 20;
// Timestamps that differ by less than this many whole seconds count as equal in CheckTargetTime.
constexpr int64_t kLargestTimeDifferenceSecs = 3;

QString AsTargetPath(const QString& relativePath) {
    // Target paths in the source list use backslashes, while drive entries use slashes:
    // "Music/a.mp3" becomes "Music\a.mp3" for the index.
    return QString(relativePath).replace(u'/', u'\\');
}

// FUSE drivers read their device through its page cache: what the copy left there must
// not answer for the medium.
void DropVolumeCache(const QString& driveRoot) {
    const std::optional<MountEntry> mount = MountAt(ReadMountTable(), driveRoot);
    // Only a mount whose source is a device has a device cache to drop.
    if (mount && mount->HasDeviceSource())
        DropDeviceCache(mount->source);
}

QString TimeText(const QDateTime& time) {
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

void TDriveCopyThread::ScanDrive() {
    // The counters are reset so that a second scan does not add to the first; an empty DrivePath
    // leaves them all zero.
    FDriveDirCount = 0;
    FDriveFileCount = 0;
    FDriveUsed = 0;
    FDriveUsedOnDisk = 0;
    FDriveToBeKept = 0;
    FDriveToBeKeptOnDisk = 0;
    if (!DrivePath.isEmpty())
        ScanDir(DriveTree(DrivePath), QByteArray());
}

void TDriveCopyThread::ScanDir(const DriveTree& tree, const QByteArray& folder) {
    for (const DriveEntry& entry : tree.List(folder, EntrySizes::Read)) {
        // Stops the walk as soon as the drive is gone; the counts are then partial.
        if (Detached())
            return;
        if (entry.isFolder) {
            ++FDriveDirCount;
            ScanDir(tree, entry.localPath + '/');
        } else if (!IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden) &&
                   !(Settings().LogToDevice && IsDeviceLogFile(FProject, entry.relativePath))) {
            const int64_t onDisk = SizeOnDiskOf(entry.size, FClusterSize);
            ++FDriveFileCount;
            FDriveUsed += entry.size;
            FDriveUsedOnDisk += onDisk;
            // A file counts as kept when there is no project. It also counts as kept when the
            // initialization leaves it: Keep leaves files anywhere, DeleteFolders only in the top
            // folder. Either way it must not be a project target, whose space is in the project's
            // own size already.
            const bool mayStay =
                !FProject || ((FProject->FInitializeDrive == DriveInitialization::Keep ||
                               (FProject->FInitializeDrive == DriveInitialization::DeleteFolders &&
                                IsInTopFolder(entry.relativePath))) &&
                              !ProjectPaths().Contains(AsTargetPath(entry.relativePath)));
            if (mayStay) {
                FDriveToBeKept += entry.size;
                FDriveToBeKeptOnDisk += onDisk;
            }
        }
    }
}

void TDriveCopyThread::VerifyDrive() {
    if (Detached())
        return;
    // Reset so that the first content check of this run drops the volume cache, once.
    fVolumeCacheDropped = false;
    ScanDrive();
    if (Detached())
        return;
    const std::optional<DriveFacts> facts = LookAtDestination();
    // A drive whose size reads as zero counts as offline.
    FDriveOnline = facts && facts->size > 0;
    if (facts) {
        fDriveSize = facts->size;
        fProjectSizeOnDisk = FProject ? FProject->SizeOnDisk(facts->clusterSize) : 0;
    }
    // The panel hears of the look even when it failed.
    OnPanelThread([this, facts] { DriveFrame->DriveLooked(facts); });
    if (Detached() || !FDriveOnline)
        return;
    if (!FProject)
        return ChangeState(dsNotConnected);
    // Limits, overlap and space come first; they end the phase before any file is read.
    if (ReportDriveLevelState())
        return;
    ProjectTotals found;
    found.files = FDriveFileCount;
    found.folders = FDriveDirCount;
    LogMain(QStringLiteral("Verify drive %1 Totals: %2")
                .arg(DrivePath, ProjectSummaryText(found, false, true)),
            -1);
    // Counts come first. With FVerifyDontHalt each later check still runs after a failure, and the
    // && order keeps the earlier failure in allWell.
    bool allWell = CountsMatch();
    LogMatch(QString(), allWell);
    if (allWell || FProject->FVerifyDontHalt)
        allWell = VerifyItems() && allWell;
    if (allWell || FProject->FVerifyDontHalt)
        allWell = CheckExtraFiles(DriveTree(DrivePath), QByteArray()) && allWell;
    // Difference outranks format; the format decides only between complete and wrong format.
    ChangeState(!allWell ? dsDifferent : FormatIsRight() ? dsComplete : dsWrongFormat);
}

bool TDriveCopyThread::FormatIsRight() const {
    return FileSystemOK(FProject->FFileSystem, FActualFileSystem) &&
           ClusterSizeOK(FProject->TargetAllocationSize(), FActualClusterSize);
}

// True when a drive-level state was reported, which ends the phase.
bool TDriveCopyThread::ReportDriveLevelState() {
    const int64_t driveSize = fDriveSize;
    // The space a drive must hold: the project on disk plus the files that stay.
    const int64_t needed = fProjectSizeOnDisk + FDriveToBeKeptOnDisk;
    const QString fileSystem =
        FProject->FFileSystem.isEmpty() ? FActualFileSystem : FProject->FFileSystem;
    const bool isDriveRoot = IsDriveRoot(DrivePath) || IsVolumeRoot(DrivePath);
    // FMaxDriveSize is in GiB and applies only when the path is a drive or volume root.
    if (FProject->FMaxDriveSize > 0 && isDriveRoot && driveSize > FProject->FMaxDriveSize * kGiB)
        ChangeState(dsDriveTooBig);
    else if ((SameText(fileSystem, QStringLiteral("FAT")) ||
              SameText(fileSystem, QStringLiteral("FAT32"))) &&
             FProject->AnyFileOver4GB())
        ChangeState(dsFileTooBig);
    else if (FProject->AnyDirOverlap(DrivePath))
        ChangeState(dsDirOverlap);
    else if (driveSize > 0 && driveSize < needed + FProject->FDestinationSpaceFree * kMiB)
        ChangeState(dsOverSize);
    else
        return ReportContentState(driveSize, needed);
    return true;
}

bool TDriveCopyThread::ReportContentState(int64_t driveSize, int64_t needed) {
    // The warning margin only adds a warning; the phase goes on.
    if (driveSize > 0 && driveSize < needed + FProject->FDestinationSpaceWarn * kMiB)
        AddWarning(dwOverSize);
    // A drive with no files and no folders, or of unknown size, is empty whatever the project.
    if (driveSize <= 0 || (FDriveFileCount == 0 && FDriveDirCount == 0))
        ChangeState(FormatIsRight() ? dsEmpty : dsWrongFormat);
    else if (!FDriveStates.Contains(dsVerifying))
        ChangeState(dsUnverified);
    else if (Detached())
        return true;
    else {
        ChangeState(dsVerifying);
        // False is the only answer that lets VerifyDrive go on to the files.
        return false;
    }
    return true;
}

bool TDriveCopyThread::CountsMatch() const {
    const int64_t files = FDriveFileCount;
    const int64_t folders = FDriveDirCount;
    const int64_t targetFiles = FProject->TargetFileCount();
    const int64_t targetFolders = FProject->FTargetDirCount;
    // Clearing drives must match exactly. DeleteFolders keeps root files but no folders: with 10
    // target files and 2 folders, a drive of 12 files and 2 folders passes. Keep allows more of
    // both.
    if (ClearsDrive(FProject->FInitializeDrive))
        return files == targetFiles && folders == targetFolders;
    if (FProject->FInitializeDrive == DriveInitialization::DeleteFolders)
        return files >= targetFiles && folders == targetFolders;
    return files >= targetFiles && folders >= targetFolders;
}

bool TDriveCopyThread::VerifyItems() {
    bool allWell = true;
    QString previousFolder;
    TargetFiles targets(DrivePath);
    for (int i = 0; i < int(FProject->FSourceList.size()); ++i) {
        if (Terminated())
            return false;
        const TSourceRec& item = *FProject->SourceItem(i);
        const QString folder = TargetFolderOf(item.DerivePath);
        const bool folderEntry = item.DerivePath.endsWith(u'\\');
        // The target folder is checked at the first entry, at a folder entry, and whenever the
        // folder changes from the entry before.
        const bool folderChanged = i == 0 || folder != previousFolder;
        previousFolder = folder;
        if (!item.Omitted()) {
            if ((folderEntry || folderChanged) &&
                FProject->FOverwriteFiles != OverwriteRule::UpdateOnly) {
                const bool exists = CheckTargetDir(i, targets, true);
                if (exists)
                    LogMatch(QString(), true);
                allWell = allWell && exists;
            }
            // A file is checked only while all is well, unless FVerifyDontHalt asks for every
            // file.
            if (!folderEntry && (allWell || FProject->FVerifyDontHalt)) {
                const QString target = NativeTargetPath(DrivePath, item.DerivePath);
                LogDevice(QStringLiteral("Verify: %1").arg(target), -1, false);
                const bool right = VerifyItem(i, target, targets, true);
                if (right)
                    LogMatch(QString(), true);
                allWell = allWell && right;
            }
            if (!allWell && !FProject->FVerifyDontHalt)
                return false;
        }
        // Progress counts each entry, omitted ones too, so the total reaches the entry count when
        // nothing halts the loop.
        AddProgress(item.ProgressForVerify(FProject->FVerifyFileHash, fHashMethod));
    }
    return allWell;
}

bool TDriveCopyThread::CheckTargetDir(int index, const TargetFiles& targets, bool logging) {
    const TSourceRec& item = *FProject->SourceItem(index);
    const QString folder = NativeTargetPath(DrivePath, TargetFolderOf(item.DerivePath));
    if (logging)
        LogDevice(QStringLiteral("Check Dir: %1").arg(folder), -1, false);
    const bool exists = targets.HasFolder(folder);
    if (logging && !exists)
        LogMatch(QStringLiteral("- directory does not exist"), false);
    return exists;
}

bool TDriveCopyThread::VerifyItem(int index, const QString& target, TargetFiles& targets,
                                  bool logging) {
    const TSourceRec& item = *FProject->SourceItem(index);
    const std::optional<struct stat> found = targets.Find(target);
    if (!found) {
        if (logging)
            LogMatch(QStringLiteral("- does not exist"), false);
        // Under UpdateOnly a missing target counts as right; the copy may have left it out.
        return FProject->FOverwriteFiles == OverwriteRule::UpdateOnly;
    }
    const std::optional<FileFacts> facts = RegularFileFacts(*found);
    if (facts->size != item.FileSize) {
        if (logging)
            LogMatch(QStringLiteral("- is wrong size (%1 instead of %2 bytes)")
                         .arg(facts->size)
                         .arg(item.FileSize),
                     false);
        return false;
    }
    // The time is checked first and, when it fails, no content is read.
    return CheckTargetTime(item, facts->time, logging) &&
           CheckTargetContent(index, target, {targets, *found}, logging);
}

bool TDriveCopyThread::CheckTargetTime(const TSourceRec& item, const QDateTime& targetTime,
                                       bool logging) {
    // A disabled time check, or a folder entry, always passes.
    if (!FProject->FVerifyFileTime || item.DerivePath.endsWith(u'\\'))
        return true;
    if (!targetTime.isValid()) {
        if (logging)
            LogMatch(QStringLiteral("- has unreadable date/time"), false);
        return false;
    }
    // Whole seconds are truncated toward zero: 2999 ms gives 2 and passes, 3000 ms gives 3 and
    // fails.
    if (qAbs(item.FileTime.msecsTo(targetTime) / 1000) < kLargestTimeDifferenceSecs)
        return true;
    if (logging)
        LogMatch(QStringLiteral("- has wrong date/time (%1 instead of %2)")
                     .arg(TimeText(targetTime), TimeText(item.FileTime)),
                 false);
    return false;
}

bool TDriveCopyThread::CheckTargetContent(int index, const QString& target, FoundTarget found,
                                          bool logging) {
    // No content check is made, and nothing is flushed, when hashing is off or no bytes are
    // compared.
    if (FProject->FVerifyFileHash == ContentCheck::None || FProject->BytesToCompare(index) == 0)
        return true;
    // The pages the copy left in memory would answer for the medium: written out, they can
    // be dropped.
    if (!AwaitFlush())
        return false;
    // The cache is dropped by the first content check of the run only.
    if (!std::exchange(fVolumeCacheDropped, true))
        DropVolumeCache(DriveRoot);
    std::optional<QString> targetHash;
    QString sourceHash;
    try {
        // Both hashes sit in the same try, so a read error on the target or on the source is
        // reported the same way.
        targetHash = TargetHash(index, target, found);
        sourceHash = FProject->GetSourceFileHash(index);
    } catch (const FileHashError& error) {
        if (logging)
            LogMatch(QStringLiteral("- cannot be read: %1").arg(QString::fromUtf8(error.what())),
                     false);
        return false;
    }
    // No hash means the file changed while it was read.
    if (!targetHash) {
        if (logging)
            LogMatch(QStringLiteral("- changed while it was verified"), false);
        return false;
    }
    if (*targetHash == sourceHash)
        return true;
    if (logging)
        LogMatch(QStringLiteral("- has different file content%1 Source=%2 Target=%3")
                     .arg(FProject->BytesExplain(), sourceHash, *targetHash),
                 false);
    return false;
}

// The hash of the bytes compared, read from the file as it was found and never past the
// length it had then: a file that keeps growing cannot keep the verification reading.
// Nothing when the file changed meanwhile; its hash would stand for no content it had.
std::optional<QString> TDriveCopyThread::TargetHash(int index, const QString& target,
                                                    FoundTarget found) {
    const FileDescriptor file = found.targets.OpenFound(found.facts);
    // errno still holds OpenFound's cause for the error.
    if (!file.IsValid())
        throw FileHashError(target, errno);
    // This file's cached pages are dropped so that the hash reads the medium.
    DropCachedPages(file.Get());
    const int64_t compared = FProject->BytesToCompare(index);
    // A negative count means the whole file, and then its length as found: a file that grows
    // meanwhile is not read further.
    const FileHashResult result = HashOpenFile(file.Get(), FProject->FHashMethod,
                                               compared < 0 ? found.facts.st_size : compared);
    if (!result.Ok())
        throw FileHashError(target, result.error);
    // The check comes after hashing, so a change made during the read is caught too.
    if (ChangedSince(file.Get(), found.facts))
        return std::nullopt;
    return result.hash;
}

bool TDriveCopyThread::CheckExtraFiles(const DriveTree& tree, const QByteArray& folder) {
    // A terminated run reports no extra entries.
    if (Terminated())
        return true;
    bool right = true;
    int tolerated = 0;
    // What the emptying before the copy left: folders in the root at most.
    const DriveInitialization initialize = FProject->FInitializeDrive;
    // Keep leaves folders and files anywhere; DeleteFolders leaves only the files in the root.
    const bool keptFolders = initialize == DriveInitialization::Keep;
    const bool keptRootFiles = keptFolders || initialize == DriveInitialization::DeleteFolders;
    for (const DriveEntry& entry : tree.List(folder)) {
        if (Detached())
            break;
        const QString path = DrivePath + entry.Shown();
        // A folder that holds project targets is walked too, and its findings add to right.
        if (entry.isFolder && IsProjectDir(entry.relativePath)) {
            right = CheckExtraFiles(tree, entry.localPath + '/') && right;
        } else if (entry.isFolder) {
            int files = 0;
            int folders = 0;
            tree.Count(entry.localPath + '/', files, folders);
            LogDevice(QStringLiteral("Dir %1 - containing %2 files and %3 folders not in Project")
                          .arg(path)
                          .arg(files)
                          .arg(folders),
                      -1, false);
            // Under DeleteFolders, a foreign root folder that has no subfolders passes, but one
            // with subfolders, or any below the root, fails. Under Keep it always passes, and
            // under clearing it always fails.
            const bool wrong =
                !keptRootFiles || (!keptFolders && (!folder.isEmpty() || folders > 0));
            LogMatch(QString(), !wrong);
            right = right && !wrong;
        } else if (IsProjectPath(entry.relativePath) ||
                   (folder.isEmpty() && entry.relativePath == DeviceLogFileName(FProject)) ||
                   IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden)) {
            continue;
        } else if (!keptRootFiles || (!keptFolders && !folder.isEmpty())) {
            LogDevice(QStringLiteral("File %1 - not in Project").arg(path), -1, false);
            LogMatch(QString(), false);
            right = false;
        } else {
            ++tolerated;
        }
    }
    // Tolerated files are reported as one line for each folder, not one for each file.
    if (tolerated > 0) {
        LogDevice(QStringLiteral("Dir %1 - contains %2 files not in Project")
                      .arg(DrivePath + ReadableLocalName(folder))
                      .arg(tolerated),
                  -1, false);
        LogMatch(QString(), true);
    }
    return right;
}

bool TDriveCopyThread::IsProjectPath(const QString& relativePath) const {
    // True when some target path starts with this path, letters folded.
    return ProjectPaths().HasPrefix(AsTargetPath(relativePath));
}

bool TDriveCopyThread::IsProjectDir(const QString& relativePath) const {
    // The slash becomes a backslash, so "Music" matches only targets inside "Music\" and not
    // "Music2\a.mp3".
    return IsProjectPath(relativePath + u'/');
}

const TargetPathIndex& TDriveCopyThread::ProjectPaths() const {
    // The index is built on first use and kept for the rest of the thread's work.
    if (!fProjectPaths)
        fProjectPaths = std::make_unique<TargetPathIndex>(*FProject);
    return *fProjectPaths;
}

} // namespace talvo
