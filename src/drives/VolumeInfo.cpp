/*
 * Answers label, serial, file system name, space and cluster size for a path by first finding the
 * mount that holds it. Mounts backed by a device are probed on their device node for a signature
 * and a boot sector. Otherwise the code falls back to the mount table's type and to statvfs on the
 * mount point.
 */
#include "drives/VolumeInfo.h"

#include "drives/BootSector.h"
#include "drives/MountTable.h"
#include "drives/VolumeProbe.h"

#include <QFile>
#include <sys/statvfs.h>

namespace talvo {

namespace {

// Like a drive's root, the volume answers for paths on it that do not exist (yet).
std::optional<MountEntry> MountOfPath(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return MountContaining(ReadMountTable(), NormalFolderPath(path));
}

std::optional<struct statvfs> StatVolume(const QString& path) {
    struct statvfs info {};
    if (statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

bool IsFuseMount(const MountEntry& mount) {
    return mount.fsType.startsWith(QStringLiteral("fuse"));
}

} // namespace

std::optional<VolumeFacts> QueryVolume(const QString& root) {
    const std::optional<MountEntry> mount = MountOfPath(root);
    if (!mount)
        return std::nullopt;
    std::optional<VolumeSignature> signature;
    if (mount->HasDeviceSource())
        signature = ProbeVolume(mount->source);
    if (!signature)
        return VolumeFacts{QString(), 0, mount->fsType};
    return VolumeFacts{signature->label, SerialFromUuid(signature->uuid),
                       FileSystemName(*signature)};
}

QString FormatVolumeSerial(uint32_t serial) {
    // 0x1234ABCD gives "1234-abcd": the high and low 16 bits, each as four zero-padded hex digits.
    return QStringLiteral("%1-%2")
        .arg(serial >> 16, 4, 16, QLatin1Char('0'))
        .arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'));
}

std::optional<DriveSpace> GetDriveSpace(const QString& path) {
    const std::optional<MountEntry> mount = MountOfPath(path);
    if (!mount)
        return std::nullopt;
    const std::optional<struct statvfs> info = StatVolume(mount->mountPoint);
    if (!info)
        return std::nullopt;
    const int64_t unit = static_cast<int64_t>(info->f_frsize);
    DriveSpace space;
    space.total = unit * static_cast<int64_t>(info->f_blocks);
    // Free counts only the blocks open to unprivileged users (f_bavail), while used subtracts all
    // free blocks (f_bfree). With 4096-byte units, 1000 blocks, 300 free and 250 available, total
    // is 4096000, free is 1024000 and used is 2867200.
    space.free = unit * static_cast<int64_t>(info->f_bavail);
    space.used = space.total - unit * static_cast<int64_t>(info->f_bfree);
    return space;
}

int64_t GetFreeSpace(const QString& path) {
    const std::optional<DriveSpace> space = GetDriveSpace(path);
    // A failed lookup reads as 0, the same as a full volume.
    return space ? space->free : 0;
}

uint32_t GetClusterSize(const QString& path) {
    const std::optional<MountEntry> mount = MountOfPath(path);
    if (!mount)
        return 0;
    if (mount->HasDeviceSource()) {
        // A zero from the boot sector falls through to statvfs.
        if (const uint32_t fromBootSector = ReadClusterSizeFromDevice(mount->source))
            return fromBootSector;
    }
    // Kernel drivers report the cluster size as the block size; FUSE drivers do not.
    const std::optional<struct statvfs> info = StatVolume(mount->mountPoint);
    return info && !IsFuseMount(*mount) ? static_cast<uint32_t>(info->f_bsize) : 0;
}

} // namespace talvo
