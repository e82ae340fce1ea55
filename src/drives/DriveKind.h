#pragma once
// What kind of drive a path lies on, told by the mount table and sysfs.
#include <QString>
#include <cstdint>

namespace talvo {

struct MountEntry;

using TDriveKind = uint16_t;

enum : TDriveKind {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6,
};

QString DriveTypeName(TDriveKind kind);

TDriveKind DriveKindOfMount(const MountEntry& mount);
// DRIVE_NO_ROOT_DIR for a path that does not exist.
TDriveKind DriveKindOfPath(const QString& path);

} // namespace talvo
