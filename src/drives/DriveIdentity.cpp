/*
 * Places a path using the mount table, read afresh on each call: its drive kind, whether it is
 * itself a whole-volume mount root, the icon for both, and the remote name for network mounts.
 */
#include "drives/DriveIdentity.h"

#include "drives/MountTable.h"
#include "support/PathForms.h"
#include "support/PathUtils.h"

namespace talvo {

namespace {

std::optional<MountEntry> MountHolding(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return MountContaining(ReadMountTable(), NormalFolderPath(path));
}

} // namespace

int DriveIconIndex(TDriveKind kind, bool isMountPoint) {
    if (isMountPoint)
        return kind == DRIVE_REMOVABLE ? 43 : 38;
    switch (kind) {
    case DRIVE_REMOVABLE:
        return 40;
    case DRIVE_FIXED:
    case DRIVE_RAMDISK:
        return 35;
    case DRIVE_REMOTE:
        return 36;
    case DRIVE_CDROM:
        return 46;
    default:
        return 45;
    }
}

DriveIdentity IdentifyDrive(const QString& path) {
    DriveIdentity identity;
    identity.kind = DriveKindOfPath(path);
    identity.mountPoint = ReadMountPoint(path);
    identity.iconIndex = DriveIconIndex(identity.kind, !identity.mountPoint.isEmpty());
    return identity;
}

QString ReadMountPoint(const QString& path) {
    if (path.isEmpty())
        return QString();
    const QString folder = NormalFolderPath(path);
    // The root file system is never reported as a volume of its own.
    if (folder == u"/")
        return QString();
    const std::optional<MountEntry> mount = MountAt(ReadMountTable(), folder);
    // Only a mount from a device, of its file system's root, counts; a bind mount of a subfolder
    // or a mount with no device source does not.
    if (!mount || !mount->HasDeviceSource() || mount->root != u"/")
        return QString();
    return folder;
}

bool IsVolumeRoot(const QString& path) {
    return !ReadMountPoint(path).isEmpty();
}

QString VolumeRoot(const QString& path) {
    const std::optional<MountEntry> mount = MountHolding(path);
    return mount ? mount->mountPoint : QString();
}

bool DriveReady(const QString& path) {
    return !IsDriveLetterPath(path);
}

QString ExpandUncPath(const QString& path) {
    const std::optional<MountEntry> mount = MountHolding(path);
    if (!mount || DriveKindOfMount(*mount) != DRIVE_REMOTE)
        return path;
    // Example: "server:/export" mounted at /mnt/share/ with the path /mnt/share/dir gives
    // "server:/export/" followed by "dir/".
    const QString rest = NormalFolderPath(path).mid(mount->mountPoint.size());
    return WithTrailingSlash(mount->source) + rest;
}

} // namespace talvo
