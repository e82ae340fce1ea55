/*
 * Ejects the volume mounted at a folder so that it can be pulled: EjectVolume wraps
 * EjectMountedVolume, which finds the mount, asks the guard, unmounts, waits until no program
 * holds the device node, flushes it and then powers it off. Power-off goes through the UDisks2
 * block object when the service provides one, and otherwise straight through sysfs or an ioctl.
 * The order matters: flushing and powering off are only sound once the volume is unmounted and
 * released. Failures travel as DriveError, and EjectVolume logs those with a nonzero code before
 * rethrowing them.
 */
#include "drives/EjectVolume.h"

#include "drives/BlockDevice.h"
#include "drives/DeviceAccess.h"
#include "drives/DeviceSafety.h"
#include "drives/DriveError.h"
#include "drives/DriveJob.h"
#include "drives/DriveKind.h"
#include "drives/VolumeMount.h"
#include "drives/VolumeService.h"
#include "support/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace talvo {

namespace {

// Passed to UnmountVolume; a volume still busy after these tries makes EjectMountedVolume return
// false rather than throw.
constexpr int kUnmountAttempts = 20;
// After a successful unmount, other programs get up to 10 s to close the device node before the
// eject fails with an error.
constexpr int kReleaseLimitMs = 10000;

bool IsEjectableKind(TDriveKind kind) {
    // Remote, RAM-disk, unknown and missing drives fall outside this set, so EjectMountedVolume
    // returns false for them without an error.
    return kind == DRIVE_REMOVABLE || kind == DRIVE_FIXED || kind == DRIVE_CDROM;
}

// The buffers of the device are dropped too where this process may (root only).
void FlushDevice(const BlockDevice& device) {
    const FileDescriptor handle = OpenDeviceForReading(device.Node());
    if (handle.Get() < 0)
        throw DriveError(QStringLiteral("Eject: open %1").arg(device.Node()), errno);
    // If fsync fails, the short circuit keeps its errno for the error. BLKFLSBUF is only tried as
    // root, so an unprivileged eject still succeeds after the fsync alone.
    if (fsync(handle.Get()) != 0 || (geteuid() == 0 && ioctl(handle.Get(), BLKFLSBUF, 0) != 0))
        throw DriveError(QStringLiteral("Eject: flush %1").arg(device.Node()), errno);
}

// The USB device above the disk: the first folder up that names a vendor.
QString UsbDeviceFolder(const BlockDevice& device) {
    // cdUp fails at the file system root, and the loop also stops before /sys itself, so a disk
    // with no USB ancestor yields an empty path.
    for (QDir folder(device.sysPath); folder.cdUp() && folder.path() != u"/sys";) {
        if (folder.exists(QStringLiteral("idVendor")))
            return folder.path();
    }
    return QString();
}

void WriteSysAttribute(const QString& path, const QString& what) {
    QFile attribute(path);
    // errno can be 0 when QFile fails without a system call, so EIO keeps the code nonzero, which
    // EjectVolume needs in order to log it.
    if (!attribute.open(QIODevice::WriteOnly) || attribute.write("1") != 1)
        throw DriveError(what, errno ? errno : EIO);
}

void DeviceIoctl(const QString& node, unsigned long request, const QString& what) {
    // O_NONBLOCK keeps the open from depending on a medium being present in the drive.
    const FileDescriptor handle(node, O_RDONLY | O_NONBLOCK);
    if (handle.Get() < 0 || ioctl(handle.Get(), request, 0) != 0)
        throw DriveError(what, errno);
}

// A stick is powered off at its USB port, a loop device lets go of its image, a disc is
// ejected. Card readers get the eject request; cards that cannot be ejected by software
// are safe to pull once flushed.
void PowerOffOrEject(const BlockDevice& device) {
    const QString what = QStringLiteral("Eject: power off %1").arg(device.DiskNode());
    // Loop devices are checked first, then a removable USB parent, and only then the disc eject
    // request.
    if (IsLoopDevice(device))
        return DeviceIoctl(device.DiskNode(), LOOP_CLR_FD, what);
    const QString usb = UsbDeviceFolder(device);
    if (!usb.isEmpty() && QFile::exists(usb + QStringLiteral("/remove")))
        return WriteSysAttribute(usb + QStringLiteral("/remove"), what);
    try {
        // ENOTTY or EINVAL means the device does not support the eject request; that is accepted,
        // since the device was already flushed.
        DeviceIoctl(device.DiskNode(), CDROMEJECT, what);
    } catch (const DriveError& error) {
        if (error.Code() != ENOTTY && error.Code() != EINVAL)
            throw;
    }
}

void PowerOffThroughService(UDisksBlock& volume, const BlockDevice& device) {
    // The service does the power-off itself; its code and message are carried into the DriveError.
    const DeviceResult result = volume.PowerOff();
    if (!result.Ok())
        throw DriveError(QStringLiteral("Eject: power off %1").arg(device.DiskNode()), result.code,
                         result.message);
}

bool EjectMountedVolume(DriveJob& job, const QString& drivePath) {
    const QString root = NormalFolderPath(drivePath);
    const std::optional<MountEntry> mount = MountAt(ReadMountTable(), root);
    // Only a mount of a whole file system (root "/") of an ejectable kind is considered; anything
    // else is not a volume for this function.
    if (!mount || mount->root != u"/" || !IsEjectableKind(DriveKindOfMount(*mount)))
        return false;
    // The guard is asked before anything changes, so a refused volume stays mounted.
    const QString refusal = WhyVolumeMustNotChange(root);
    if (!refusal.isEmpty()) {
        job.Log(QStringLiteral("Eject [FAILED] refused: %1").arg(refusal));
        throw DriveError(refusal);
    }
    // The device is looked up from the mount's source while the mount entry is still at hand; it
    // is needed for the flush and the power-off.
    const std::optional<BlockDevice> device = BlockDeviceOfNode(mount->source);
    VolumeService service = ServiceForVolume(mount->source, root);
    if (!service.failure.Ok())
        throw DriveError(QStringLiteral("Eject: UDisks2"), service.failure.code,
                         service.failure.message);
    // A null block selects the direct path for both the unmount and the power-off.
    UDisksBlock* block = service.block ? &*service.block : nullptr;
    const DeviceResult unmounted = UnmountVolume(job, block, root, kUnmountAttempts);
    // A busy volume is the one expected failure: it is logged and reported as false, without
    // throwing.
    if (unmounted.code == EBUSY) {
        job.Log(QStringLiteral("Eject [FAILED] %1 stays in use").arg(root));
        return false;
    }
    if (!unmounted.Ok())
        throw DriveError(QStringLiteral("Eject: unmount %1").arg(root), unmounted.code,
                         unmounted.message);
    // Flushing or powering off while another program holds the node could lose that program's
    // writes.
    if (!WaitForDeviceRelease(job, mount->source, kReleaseLimitMs))
        throw DriveError(
            QStringLiteral("Eject: %1 is still open in another program").arg(mount->source));
    FlushDevice(*device);
    if (block)
        PowerOffThroughService(*block, *device);
    else
        PowerOffOrEject(*device);
    // Logged with code 0 as the success line.
    job.Log(QStringLiteral("Eject %1 (%2)").arg(root, mount->source), 0);
    return true;
}

} // namespace

// The refusal from WhyVolumeMustNotChange carries code 0 and was already logged, so only errors
// with a code are logged here before passing them on.
bool EjectVolume(DriveJob& job, const QString& drivePath) {
    try {
        return EjectMountedVolume(job, drivePath);
    } catch (const DriveError& error) {
        if (error.Code() != 0) // a refusal is logged where it is made
            job.Log(error.LogLine());
        throw;
    }
}

} // namespace talvo
