/*
 * Classifies a mount by its file-system type first, then by the block device it comes from, and
 * last by the folder it sits in. A path is classified by the mount that contains it.
 */
#include "drives/DriveKind.h"

#include "drives/BlockDevice.h"
#include "drives/MountTable.h"
#include "support/TextUtils.h"

#include <QFileInfo>

namespace talvo {

using namespace Qt::StringLiterals;

namespace {

bool IsRemoteFileSystem(const QString& fsType) {
    // FUSE types are matched by their full names, so only the FUSE file systems listed here count
    // as remote.
    return IsOneOf(fsType, {"nfs"_L1, "nfs4"_L1, "cifs"_L1, "smb3"_L1, "smbfs"_L1, "ncpfs"_L1,
                            "afs"_L1, "9p"_L1, "ceph"_L1, "coda"_L1, "glusterfs"_L1,
                            "fuse.sshfs"_L1, "fuse.rclone"_L1, "davfs"_L1, "fuse.s3fs"_L1,
                            "fuse.glusterfs"_L1, "fuse.davfs2"_L1});
}

bool IsOpticalFileSystem(const QString& fsType) {
    return fsType == u"iso9660" || fsType == u"udf";
}

bool IsMemoryFileSystem(const QString& fsType) {
    return fsType == u"tmpfs" || fsType == u"ramfs";
}

// The kernel's own views (proc, sysfs...) hold no files a copy could go to.
bool IsPseudoFileSystem(const QString& fsType) {
    return IsOneOf(fsType, {"proc"_L1, "sysfs"_L1, "devtmpfs"_L1, "devpts"_L1, "cgroup"_L1,
                            "cgroup2"_L1, "debugfs"_L1, "tracefs"_L1, "securityfs"_L1, "bpf"_L1,
                            "pstore"_L1, "configfs"_L1, "fusectl"_L1, "mqueue"_L1, "hugetlbfs"_L1,
                            "binfmt_misc"_L1, "autofs"_L1, "efivarfs"_L1, "nsfs"_L1});
}

// Desktops mount the volumes a user plugs in below these folders.
bool IsUnderRemovableMediaFolder(const QString& mountPoint) {
    return mountPoint.startsWith(QStringLiteral("/media/")) ||
           mountPoint.startsWith(QStringLiteral("/run/media/"));
}

// The optical and RAM checks come before removability, so a USB optical drive is a CD-ROM. A
// device that is none of these is left to the mount's folder to decide.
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

// Remote, optical, memory and pseudo types are settled by name alone, without touching a device,
// so an nfs mount never reaches BlockDeviceOfNode.
TDriveKind DriveKindOfMount(const MountEntry& mount) {
    if (IsRemoteFileSystem(mount.fsType))
        return DRIVE_REMOTE;
    if (IsOpticalFileSystem(mount.fsType))
        return DRIVE_CDROM;
    if (IsMemoryFileSystem(mount.fsType))
        return DRIVE_RAMDISK;
    // Pseudo file systems give UNKNOWN rather than FIXED, as nothing can be copied there.
    if (IsPseudoFileSystem(mount.fsType))
        return DRIVE_UNKNOWN;
    if (const std::optional<BlockDevice> device = BlockDeviceOfNode(mount.source)) {
        if (const std::optional<TDriveKind> kind = KindOfDevice(*device))
            return *kind;
    }
    // A mount whose device says nothing counts as removable below /media/ or /run/media/, and as
    // fixed elsewhere. Example: /run/media/u/stick/ gives REMOVABLE, /data/ gives FIXED.
    return IsUnderRemovableMediaFolder(mount.mountPoint) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

TDriveKind DriveKindOfPath(const QString& path) {
    // A missing or empty path is reported as having no root directory before the mount table is
    // read.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return DRIVE_NO_ROOT_DIR;
    const std::optional<MountEntry> mount =
        MountContaining(ReadMountTable(), NormalFolderPath(path));
    // A path that no mount contains has an unknown kind.
    return mount ? DriveKindOfMount(*mount) : TDriveKind{DRIVE_UNKNOWN};
}

} // namespace talvo
