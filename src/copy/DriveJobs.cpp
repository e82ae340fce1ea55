// The worker's phases before the copy: format, format check, test and emptying.
#include "app/FormatLimiter.h"
#include "copy/DriveCopyThread.h"
#include "copy/DriveFrameLink.h"
#include "copy/DriveListing.h"
#include "copy/PlayerFiles.h"
#include "copy/WorkerErrors.h"
#include "drives/FormatVolume.h"
#include "drives/VolumeInfo.h"
#include "project/TalvoProject.h"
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
    const int fd = open(QFile::encodeName(path).constData(),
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
    if (Terminated())
        return;
    ChangeState(dsTesting);
    LogMain(QStringLiteral("Test drive %1").arg(DrivePath), -1);
    const QString testFile = DrivePath + QStringLiteral("$$test$$.tmp");
    if (QFile::exists(testFile) && !QFile::remove(testFile) && QFile::exists(testFile))
        return SetError(kTestFileLeft);
    QByteArray text = TestText();
    const int64_t room = GetFreeSpace(DrivePath) - 2;
    if (room < text.size())
        text.truncate(qMax<int64_t>(room, 0));
    if (!WriteTestFile(testFile, text))
        return;
    if (!Terminated())
        AddProgress(25);
}

bool TDriveCopyThread::WriteTestFile(const QString& testFile, const QByteArray& content) {
    const int written = WriteWholeFile(testFile, content);
    if (written != 0) {
        QFile::remove(testFile);
        SetError(written == EROFS ? kWriteProtected : written);
        return false;
    }
    QFile file(testFile);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(kCannotMake);
        return false;
    }
    const bool same = file.readAll() == content;
    file.close();
    if (!same) {
        SetError(kTestReadBack);
        return false;
    }
    errno = 0;
    if (!QFile::remove(testFile) && QFile::exists(testFile)) {
        SetError(ErrnoOr(kCannotDelete));
        return false;
    }
    return true;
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
    if (Terminated())
        return;
    ChangeState(dsFormatting);
    if (Terminated())
        return;
    FFormatStartCount = ProgressCount;
    if (WaitForFormatSlot()) {
        const FormatSlot slot;
        if (!Terminated()) {
            ChangeState(dsFormatting);
            FormatVolume(
                *this, DrivePath, MountPoint,
                {FProject->FInitializeDrive < 4, FProject->FFileSystem, FProject->FAllocationSize});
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
    if (Terminated())
        return;
    ChangeState(dsEmptying);
    LogMain(QStringLiteral("Empty drive %1").arg(DrivePath), -1);
    const bool leaveRootFiles =
        !FDriveStates.Contains(dsFormatting) && !FDriveStates.Contains(dsEmptying);
    EmptyDir(QString(), leaveRootFiles);
    if (!Terminated())
        AddProgress(5);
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
        AddProgress(5);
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

} // namespace talvo
