/*
 * Decides whether a mounted volume may be changed, checking in order. The folder must be a
 * whole-volume mount from a block device, no system mount or swap area may share its disk family,
 * no other mount may share it, and the drive must be removable. The first check that fails gives
 * the log sentence; an empty string lets the change go ahead.
 */
#include "drives/DeviceSafety.h"

#include "drives/BlockDevice.h"
#include "drives/DriveKind.h"
#include "support/TextUtils.h"

#include <QFile>
#include <sys/stat.h>

namespace talvo {

using namespace Qt::StringLiterals;

namespace {

// Folders whose file systems the running system cannot do without.
bool IsSystemFolder(const QString& mountPoint) {
    return IsOneOf(mountPoint, {"/"_L1, "/boot/"_L1, "/boot/efi/"_L1, "/home/"_L1, "/usr/"_L1,
                                "/var/"_L1, "/etc/"_L1, "/opt/"_L1});
}

std::optional<dev_t> DeviceNumberOfNode(const QString& node) {
    struct stat info {};
    // Only a block special file yields a device number, so a FUSE source that is a plain name or a
    // regular file gives nothing.
    if (stat(QFile::encodeName(node).constData(), &info) != 0 || !S_ISBLK(info.st_mode))
        return std::nullopt;
    return info.st_rdev;
}

// Kernel mounts carry the device's number; FUSE mounts name the device as their source.
bool IsMountedFrom(const MountEntry& entry, const QList<dev_t>& family) {
    // The mount's own device number is checked first; the stat on the source only matters for FUSE
    // mounts, whose number is not the disk's.
    if (family.contains(entry.device))
        return true;
    const std::optional<dev_t> source = DeviceNumberOfNode(entry.source);
    return source && family.contains(*source);
}

QString SwapOnFamily(const QByteArray& swaps, const QList<dev_t>& family) {
    // The first line of /proc/swaps is its header, hence mid(1). Each later line starts with the
    // swap path, ended by a space or tab, as in "/dev/sdb2\tpartition".
    for (const QByteArray& line : swaps.split('\n').mid(1)) {
        const QString node = QString::fromUtf8(line.split(' ').value(0).split('\t').value(0));
        const std::optional<dev_t> number = DeviceNumberOfNode(node);
        if (number && family.contains(*number))
            return node;
    }
    return QString();
}

// A system folder on the family refuses at once, while another mount is only remembered, so a swap
// area wins the message. Example: a stick with partitions at /media/a/ and /media/b/, asked about
// /media/a/, gives "also holds the file system mounted at /media/b/".
QString WhyFamilyMustNotChange(const MountTable& table, const QString& mountRoot,
                               const QList<dev_t>& family, const QByteArray& swaps) {
    QString otherMount;
    for (const MountEntry& entry : table) {
        if (!IsMountedFrom(entry, family))
            continue;
        if (IsSystemFolder(entry.mountPoint))
            return QStringLiteral("its disk holds the running system (%1)").arg(entry.mountPoint);
        if (entry.mountPoint == mountRoot)
            continue;
        if (otherMount.isEmpty())
            otherMount = entry.mountPoint;
    }
    const QString swap = SwapOnFamily(swaps, family);
    if (!swap.isEmpty())
        return QStringLiteral("its disk holds the system's swap space (%1)").arg(swap);
    if (!otherMount.isEmpty())
        return QStringLiteral("its disk also holds the file system mounted at %1").arg(otherMount);
    return QString();
}

} // namespace

QString WhyVolumeMustNotChange(const MountTable& table, const QString& mountRoot,
                               const QByteArray& swaps) {
    const std::optional<MountEntry> mount = MountAt(table, mountRoot);
    // A bind mount of a subfolder has a root other than "/", so it is refused as not being where a
    // volume is mounted.
    if (!mount || mount->root != u"/")
        return QStringLiteral("%1 is not where a volume is mounted").arg(mountRoot);
    const std::optional<BlockDevice> device = BlockDeviceOfNode(mount->source);
    if (!device)
        return QStringLiteral("%1 is not mounted from a device").arg(mountRoot);
    const QString reason =
        WhyFamilyMustNotChange(table, mount->mountPoint, DiskFamily(*device), swaps);
    if (!reason.isEmpty())
        return QStringLiteral("%1 (%2): %3").arg(mountRoot, mount->source, reason);
    // Removability is checked last, so a fixed disk holding the running system is reported for
    // that reason rather than for not being removable.
    if (DriveKindOfMount(*mount) != DRIVE_REMOVABLE)
        return QStringLiteral("%1 (%2) is not a removable drive").arg(mountRoot, mount->source);
    return QString();
}

QString WhyVolumeMustNotChange(const QString& mountRoot) {
    QFile swaps(QStringLiteral("/proc/swaps"));
    // An unreadable /proc/swaps gives empty text, so no swap area is found instead of the check
    // failing.
    const QByteArray swapText = swaps.open(QIODevice::ReadOnly) ? swaps.readAll() : QByteArray();
    return WhyVolumeMustNotChange(ReadMountTable(), NormalFolderPath(mountRoot), swapText);
}

} // namespace talvo
