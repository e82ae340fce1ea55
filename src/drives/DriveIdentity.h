#pragma once
// Where a destination lies: its drive kind, whether the folder is the root of a volume of
// its own, the icon that shows it, and the volume root that queries are made on.
#include "drives/DriveKind.h"

#include <QString>

namespace talvo {

struct DriveIdentity {
    int iconIndex = 45;
    TDriveKind kind = DRIVE_UNKNOWN;
    // The volume's mount root when the path is one (other than "/"), else empty.
    QString mountPoint;
};

DriveIdentity IdentifyDrive(const QString& path);
int DriveIconIndex(TDriveKind kind, bool isMountPoint);

// The folder, with a trailing "/", when it is where a volume from a block device is
// mounted as a whole; empty for other folders and for "/".
QString ReadMountPoint(const QString& path);
bool IsVolumeRoot(const QString& path);
// The mount root of the volume the path lies on: what volume queries are made on.
QString VolumeRoot(const QString& path);

// A medium is present. Every path form but a drive letter (which this system never
// mounts) counts as ready; a path that went away fails the volume query instead.
bool DriveReady(const QString& path);

// For a path on a network file system, the network name of the place: the mount's
// source and the rest of the path ("server:/export/dir/"); otherwise the path itself.
QString ExpandUncPath(const QString& path);

} // namespace talvo
