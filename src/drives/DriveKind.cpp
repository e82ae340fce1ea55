#include "drives/DriveKind.h"

#include "drives/BlockDevice.h"
#include "drives/MountTable.h"

#include <QFileInfo>
#include <QSet>

namespace talvo {

namespace {

bool IsRemoteFileSystem(const QString& fsType) {
    static const QSet<QString> remote = {
        "nfs",         "nfs4",  "cifs",      "smb3",           "smbfs",      "ncpfs",
        "afs",         "9p",    "ceph",      "coda",           "glusterfs",  "fuse.sshfs",
        "fuse.rclone", "davfs", "fuse.s3fs", "fuse.glusterfs", "fuse.davfs2"};
    return remote.contains(fsType);
}

bool IsOpticalFileSystem(const QString& fsType) {
    return fsType == u"iso9660" || fsType == u"udf";
}

bool IsMemoryFileSystem(const QString& fsType) {
    return fsType == u"tmpfs" || fsType == u"ramfs";
}

// The kernel's own views (proc, sysfs...) hold no files a copy could go to.
bool IsPseudoFileSystem(const QString& fsType) {
    static const QSet<QString> pseudo = {
        "proc",      "sysfs",       "devtmpfs", "devpts",   "cgroup",   "cgroup2", "debugfs",
        "tracefs",   "securityfs",  "bpf",      "pstore",   "configfs", "fusectl", "mqueue",
        "hugetlbfs", "binfmt_misc", "autofs",   "efivarfs", "nsfs"};
    return pseudo.contains(fsType);
}

// Desktops mount the volumes a user plugs in below these folders.
bool IsUnderRemovableMediaFolder(const QString& mountPoint) {
    return mountPoint.startsWith(QStringLiteral("/media/")) ||
           mountPoint.startsWith(QStringLiteral("/run/media/"));
}

std::optional<TDriveKind> KindOfDevice(const BlockDevice& device) {
    if (IsOpticalDrive(device))
        return DRIVE_CDROM;
    if (IsRamDisk(device))
        return DRIVE_RAMDISK;
    if (HasRemovableMedium(device) || IsOnUsb(device))
        return DRIVE_REMOVABLE;
    return std::nullopt;
}

} // namespace

QString DriveTypeName(TDriveKind kind) {
    switch (kind) {
    case DRIVE_REMOVABLE:
        return QStringLiteral("REMOVABLE");
    case DRIVE_FIXED:
        return QStringLiteral("FIXED");
    case DRIVE_REMOTE:
        return QStringLiteral("REMOTE");
    case DRIVE_CDROM:
        return QStringLiteral("CD-ROM");
    case DRIVE_RAMDISK:
        return QStringLiteral("RAMDisk");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

TDriveKind DriveKindOfMount(const MountEntry& mount) {
    if (IsRemoteFileSystem(mount.fsType))
        return DRIVE_REMOTE;
    if (IsOpticalFileSystem(mount.fsType))
        return DRIVE_CDROM;
    if (IsMemoryFileSystem(mount.fsType))
        return DRIVE_RAMDISK;
    if (IsPseudoFileSystem(mount.fsType))
        return DRIVE_UNKNOWN;
    if (const std::optional<BlockDevice> device = BlockDeviceOfNode(mount.source)) {
        if (const std::optional<TDriveKind> kind = KindOfDevice(*device))
            return *kind;
    }
    return IsUnderRemovableMediaFolder(mount.mountPoint) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

TDriveKind DriveKindOfPath(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return DRIVE_NO_ROOT_DIR;
    const std::optional<MountEntry> mount =
        MountContaining(ReadMountTable(), NormalFolderPath(path));
    return mount ? DriveKindOfMount(*mount) : TDriveKind{DRIVE_UNKNOWN};
}

} // namespace talvo
