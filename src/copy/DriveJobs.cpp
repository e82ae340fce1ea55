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

// Between polls of the format limiter the worker pauses this long and then pumps messages, so a
// stop request is noticed within about half a second of waiting.
constexpr int kFormatSlotPollMs = 500;

// One hundred lines numbered 2 to 101, each ending in CR LF; TestDrive cuts the text short when
// the drive has less room.
QByteArray TestText() {
    QByteArray text;
    for (int line = 2; line <= 101; ++line)
        text += "Talvo Copy Test - temporary file - line " + QByteArray::number(line) + "\r\n";
    return text;
}

// 0 or the errno of the failing step.
int WriteWholeFile(const QString& path, const QByteArray& content) {
    // O_TRUNC empties a file already at the path, and O_NOFOLLOW makes the open fail on a link
    // there instead of writing through it.
    const int fd = open(EncodeFileName(path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return errno;
    int result = 0;
    // A write that returns fewer bytes than the content while errno is zero counts as a full
    // volume, ENOSPC.
    if (write(fd, content.constData(), size_t(content.size())) != content.size())
        result = errno ? errno : ENOSPC;
    // A close error is returned only when the write went through, so the first failure is the one
    // reported.
    if (close(fd) != 0 && result == 0)
        result = errno;
    return result;
}

// Callers clear errno before the call they test, so a call that fails without setting errno yields
// the fallback.
int ErrnoOr(int fallback) {
    return errno ? errno : fallback;
}

// Holds the limiter's slot for its scope: the destructor gives it back however the format block is
// left, so every slot granted by OKToStartAction is returned.
class FormatSlot {
public:
    ~FormatSlot() { FormatLimiter().FinishAction(); }
};

} // namespace

void TDriveCopyThread::TestDrive() {
    ChangeState(dsTesting);
    LogMain(QStringLiteral("Test drive %1").arg(DrivePath), -1);
    const QString testFile = DrivePath + QStringLiteral("$$test$$.tmp");
    // A file left by an earlier test is removed first; the job fails with kTestFileLeft only when
    // removal fails and the file is still there.
    if (QFile::exists(testFile) && !QFile::remove(testFile) && QFile::exists(testFile))
        return SetError(kTestFileLeft);
    QByteArray text = TestText();
    // Two bytes of free space are kept back: with 50 bytes free the test file has 48 bytes, and
    // with under 2 bytes it is written empty.
    const int64_t room = GetFreeSpace(DrivePath) - 2;
    if (room < text.size())
        text.truncate(qMax<int64_t>(room, 0));
    WriteTestFile(testFile, text);
    if (!Terminated())
        AddProgress(kTestUnits);
}

void TDriveCopyThread::WriteTestFile(const QString& testFile, const QByteArray& content) {
    // A read-only file system maps to kWriteProtected and any other error is reported as its
    // errno; the partial file is removed first.
    const int written = WriteWholeFile(testFile, content);
    if (written != 0) {
        QFile::remove(testFile);
        return SetError(written == EROFS ? kWriteProtected : written);
    }
    QFile file(testFile);
    if (!file.open(QIODevice::ReadOnly))
        return SetError(kCannotMake);
    // The read-back must match byte for byte, so a drive that returns other data than it was given
    // fails with kTestReadBack.
    const bool same = file.readAll() == content;
    file.close();
    if (!same)
        return SetError(kTestReadBack);
    // A failed remove counts only while the file still exists; errno is cleared so that a failure
    // without errno reports kCannotDelete.
    errno = 0;
    if (!QFile::remove(testFile) && QFile::exists(testFile))
        SetError(ErrnoOr(kCannotDelete));
}

// Returns true once the limiter grants a slot and false when the job is stopped while waiting; the
// state shows waiting only while the slot is refused.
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
    // The progress count at the start is kept so the format always ends at start plus FormatUnits,
    // whatever FormatVolume reported in between: 120 and 500 give 620.
    FFormatStartCount = ProgressCount;
    if (WaitForFormatSlot()) {
        const FormatSlot slot;
        if (!Terminated()) {
            ChangeState(dsFormatting);
            QString mountedOn;
            // A quick format is asked for unless the project wants a full format.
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
    // The actual file system and cluster size are kept even without a project; they are compared
    // with the project's only when there is one.
    const VolumeFormat actual = ReadVolumeInfo(DriveRoot);
    FActualFileSystem = actual.fileSystem;
    FActualClusterSize = actual.clusterSize;
    if (FProject)
        CheckFormatResult(*this, actual, FProject->FFileSystem, FProject->TargetAllocationSize());
}

void TDriveCopyThread::EmptyDrive() {
    ChangeState(dsEmptying);
    LogMain(QStringLiteral("Empty drive %1").arg(DrivePath), -1);
    // Files in the root folder stay only when the job neither formats nor empties, that is on a
    // copy onto what the drive keeps; player index files there still go.
    const bool leaveRootFiles =
        !FDriveStates.Contains(dsFormatting) && !FDriveStates.Contains(dsEmptying);
    // Opened while the path still leads to the destination: the walk then stays on it.
    if (!DestinationStays())
        return;
    EmptyDir(DriveTree(DrivePath), QByteArray(), leaveRootFiles);
    if (!Terminated())
        AddProgress(kEmptyFolderUnits);
}

// A volume that goes away or turns read-only while it is emptied ends the job at the next
// entry: every entry looks at the mount table first, which costs a poll.
void TDriveCopyThread::EmptyDir(const DriveTree& tree, const QByteArray& folder,
                                bool leaveRootFiles) {
    if (Terminated())
        return;
    int error = 0;
    // Sizes are skipped: emptying needs only names and kinds.
    const QList<DriveEntry> entries = tree.List(folder, EntrySizes::Skip, &error);
    if (error != 0)
        return FailWithLine(
            QStringLiteral("Read directory \"%1\"").arg(DrivePath + ReadableLocalName(folder)),
            error);
    for (const DriveEntry& entry : entries) {
        // The walk ends at a stop, a detach or a lost destination, and the remaining entries stay.
        if (Terminated() || Detached() || !DestinationStays())
            break;
        if (entry.isFolder) {
            EmptyFolderEntry(tree, entry);
        } else if (IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden) ||
                   !(leaveRootFiles && folder.isEmpty())) {
            if (const int deleteError = tree.DeleteFile(entry.localPath))
                FailWithLine(QStringLiteral("Delete \"%1\"").arg(entry.Shown()), deleteError);
        }
    }
    // Every folder walked adds these units; the root adds them twice, here and in EmptyDrive.
    if (!Terminated())
        AddProgress(kEmptyFolderUnits);
}

void TDriveCopyThread::EmptyFolderEntry(const DriveTree& tree, const DriveEntry& folder) {
    // Below the root no file is kept, whatever leaveRootFiles is.
    EmptyDir(tree, folder.localPath + '/', false);
    if (Terminated())
        return;
    const QString line = QStringLiteral("Directory \"%1\"").arg(folder.Shown());
    // Anything left after emptying gives kFolderNotEmpty instead of the error the removal would
    // return.
    if (!tree.List(folder.localPath + '/').isEmpty())
        return FailWithLine(line, kFolderNotEmpty);
    if (const int error = tree.RemoveFolder(folder.localPath))
        return FailWithLine(line, error);
    if (Terminated())
        return;
    LogDevice(QStringLiteral("Directory \"%1\" removed.").arg(folder.Shown()), 0, false);
}

void TDriveCopyThread::FailWithLine(const QString& line, int error) {
    LogDevice(line, -1, false);
    SetError(error);
}

// A folder with two subfolders, one holding a third, gives 3; a detach ends the count early with
// the part counted so far.
int32_t TDriveCopyThread::CountDirs(const DriveTree& tree, const QByteArray& folder) const {
    int32_t count = 0;
    for (const DriveEntry& entry : tree.List(folder)) {
        if (Detached())
            break;
        if (entry.isFolder)
            count += 1 + CountDirs(tree, entry.localPath + '/');
    }
    return count;
}

// A player builds its index from what it finds on the drive; the index of the old content
// would hide the new. Emptying removes it with everything else; a copy onto what the drive
// keeps removes it here.
void TDriveCopyThread::RemovePlayerIndexFiles(const DriveTree& tree, const QByteArray& folder) {
    // The project decides whether subfolders are searched or only the given folder.
    const bool descend = PlayerIndexFilesInSubFolders(FProject);
    for (const DriveEntry& entry : tree.List(folder)) {
        if (Terminated() || Detached())
            return;
        if (entry.isFolder) {
            if (descend)
                RemovePlayerIndexFiles(tree, entry.localPath + '/');
        } else if (IsRemovablePlayerFile(FProject, entry.relativePath, entry.hidden)) {
            LogDevice(
                QStringLiteral("Delete player index file \"%1\"").arg(DrivePath + entry.Shown()),
                -1, false);
            // The delete's result goes to SetError, 0 on success, and the log line is completed by
            // appending to it unless the job was stopped.
            SetError(tree.DeleteFile(entry.localPath));
            if (!Terminated())
                LogDevice(QString(), 0, true);
        }
    }
}

} // namespace talvo
