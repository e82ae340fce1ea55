/*
 * Makes and tears down real file-system volumes for tests: an image file beside a fresh temporary
 * folder is attached to a loop device, formatted by the system's mkfs tool and mounted on that
 * folder. The constructor runs these steps in order and stops at the first failure, leaving
 * whatever it has set so far for the destructor to undo. The destructor unmounts, detaches the
 * loop device only while it still serves this image, then removes the image and the folder.
 * RunTool and ToolOutput are the only ways external programs are run, and both block with a time
 * limit.
 */
#include "drives/LoopVolume.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <sys/mount.h>
#include <unistd.h>

namespace talvo::test {

namespace {

// The trimmed standard output of a tool, or an empty string when it does not finish within 60
// seconds or exits with a nonzero code; callers treat empty as failure.
QString ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The first element is the program and the rest are its options; the caller takes the program off
// and appends the device.
QStringList MkfsArguments(const QString& fileSystem, uint32_t clusterBytes, const QString& label) {
    const QString size = QString::number(clusterBytes);
    if (fileSystem == u"exFAT") {
        QStringList args;
        if (clusterBytes)
            args << "-c" << size;
        if (!label.isEmpty())
            args << "-L" << label;
        return QStringList{"mkfs.exfat"} + args;
    }
    if (fileSystem == u"ext4") {
        // An inode for every KiB: room for a folder of a hundred thousand small files. No
        // journal: a stick has none, and its commits would make such a folder slow to fill.
        QStringList args{"-q", "-F", "-i", "1024", "-O", "^has_journal"};
        if (clusterBytes)
            args << "-b" << size;
        if (!label.isEmpty())
            args << "-L" << label;
        return QStringList{"mkfs.ext4"} + args;
    }
    if (fileSystem == u"NTFS") {
        QStringList args{"-Q", "-F"};
        if (clusterBytes)
            args << "-c" << size;
        if (!label.isEmpty())
            args << "-L" << label;
        return QStringList{"mkfs.ntfs"} + args;
    }
    // Any name other than exFAT, ext4 and NTFS falls through to FAT, where only "FAT32" selects
    // 32-bit FAT and everything else gets FAT16.
    QStringList args{"-F", fileSystem == u"FAT32" ? "32" : "16"};
    // fusefat reports no size at all for a volume of 512-byte clusters, which the tool
    // would choose for a test image this small.
    args << "-s" << QString::number((clusterBytes ? clusterBytes : 4096) / 512);
    if (!label.isEmpty())
        args << "-n" << label;
    return QStringList{"mkfs.vfat"} + args;
}

QStringList MountCommand(const QString& fileSystem, const QString& device, const QString& folder) {
    if (fileSystem == u"exFAT")
        return {"mount.exfat-fuse", device, folder};
    if (fileSystem == u"NTFS")
        return {"ntfs-3g", device, folder};
    if (fileSystem == u"ext4")
        return {"mount", "-t", "ext4", device, folder};
    // fsname makes the mount table name the loop device as the source instead of the FUSE driver.
    return {"fusefat", "-o", "rw+", "-o", "fsname=" + device, device, folder};
}

} // namespace

// A process that fails to start never finishes, so it also yields -1, as do a timeout after two
// minutes and a crash.
int RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString LoopVolumesUnavailable() {
    if (geteuid() != 0)
        return QStringLiteral("tests do not run as root");
    for (const char* node : {"/dev/loop-control", "/dev/fuse"}) {
        if (!QFile::exists(node))
            return QStringLiteral("%1 is missing").arg(node);
    }
    // Each tool is looked up only in these four system folders, not in the caller's PATH.
    for (const char* tool : {"losetup", "mkfs.vfat", "mkfs.exfat", "mkfs.ntfs", "mkfs.ext4",
                             "fusefat", "mount.exfat-fuse", "ntfs-3g"}) {
        const QStringList path = {"/usr/sbin", "/sbin", "/usr/bin", "/bin"};
        if (QStandardPaths::findExecutable(tool, path).isEmpty())
            return QStringLiteral("%1 is not installed").arg(tool);
    }
    return QString();
}

LoopVolume::LoopVolume(const QString& fileSystem, uint32_t clusterBytes, const QString& label,
                       int sizeMiB, const QString& parent)
    : fileSystem_(fileSystem) {
    // mkdtemp replaces the six X characters in place, which is why the name is kept in a writable
    // byte array.
    QByteArray folder = QFile::encodeName(parent) + "/talvo-test-XXXXXX";
    if (!QDir().mkpath(parent) || mkdtemp(folder.data()) == nullptr)
        return;
    folder_ = QString::fromLatin1(folder);
    image_ = folder_ + ".img";
    QFile image(image_);
    // Any early return leaves device_ empty or mounted_ false, so Ready() reports the failure.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(sizeMiB) << 20))
        return;
    image.close();
    device_ = ToolOutput("losetup", {"--find", "--show", image_});
    if (device_.isEmpty())
        return;
    QStringList mkfs = MkfsArguments(fileSystem, clusterBytes, label);
    const QString program = mkfs.takeFirst();
    // The ext4 lost+found folder can only be removed once the volume is mounted on the folder.
    if (RunTool(program, mkfs << device_) == 0 && Mount() && fileSystem == u"ext4")
        QDir(folder_).rmdir(QStringLiteral("lost+found")); // no stick has one
}

LoopVolume::~LoopVolume() {
    Unmount();
    // Detaching only when Attached() holds keeps this fixture from detaching a loop device that
    // was let go elsewhere and then reused for another image.
    if (Attached())
        RunTool("losetup", {"--detach", device_});
    if (!image_.isEmpty())
        QFile::remove(image_);
    if (!folder_.isEmpty())
        QDir().rmdir(folder_);
}

bool LoopVolume::Mount() {
    QStringList command = MountCommand(fileSystem_, device_, folder_);
    const QString program = command.takeFirst();
    mounted_ = RunTool(program, command) == 0;
    return mounted_;
}

void LoopVolume::Unmount() {
    if (folder_.isEmpty())
        return;
    // Whatever mounted it (this fixture or the code under test), leave nothing behind.
    const QByteArray folder = QFile::encodeName(folder_);
    // Each successful call peels off one mount, so stacked mounts on the folder are all removed;
    // the loop ends at the first failure.
    while (umount2(folder.constData(), 0) == 0)
        ;
    // Whatever is still mounted because it is busy is detached lazily, so the folder can be
    // removed afterwards.
    umount2(folder.constData(), MNT_DETACH);
    mounted_ = false;
    // A FUSE driver may still be writing out its last blocks.
    QThread::msleep(200);
}

bool LoopVolume::Attached() const {
    if (device_.isEmpty())
        return false;
    // For example, "/dev/loop3" gives "loop3", whose sysfs entry names the file the device serves.
    const QString name = device_.mid(device_.lastIndexOf(u'/') + 1);
    QFile backing(QStringLiteral("/sys/block/%1/loop/backing_file").arg(name));
    return backing.open(QIODevice::ReadOnly) && backing.readAll().trimmed() == image_.toUtf8();
}

} // namespace talvo::test
