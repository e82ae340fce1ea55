#pragma once
// Taking a volume off its folder and putting it back: by this process, with whatever
// driver this machine has for its file system (the kernel's own, else a FUSE driver), or
// through the UDisks2 service, which chooses the folder itself.
#include "drives/DeviceResult.h"
#include "drives/MountTable.h"

#include <QString>

namespace talvo {

class DriveJob;
class UDisksBlock;

// What it takes to mount a volume again where it was.
struct VolumePlace {
    QString device;       // "/dev/sdb1"
    QString mountPoint;   // with a trailing "/"
    QString ownerOptions; // "uid=1000,gid=1000,fmask=0022" as the volume was mounted
};

VolumePlace PlaceOfMount(const MountEntry& mount);

// Unmount attempts 500 ms apart while the volume is busy: 0 when it is off its folder,
// EBUSY when it stayed in use, or the error that stopped the attempts.
int UnmountVolume(DriveJob& job, const QString& mountPoint, int attempts);

// A FUSE driver may still write out its last blocks after the unmount: waits until no
// process holds the device open. False when one still does after limitMs.
bool WaitForDeviceRelease(DriveJob& job, const QString& device, int limitMs);

// Mounts the volume at its place and logs how.
bool MountVolume(DriveJob& job, const VolumePlace& place);

// The same through the service: the unmount attempts, and the mount, which sets
// *mountPoint to the folder the service chose and logs it.
DeviceResult UnmountVolume(DriveJob& job, UDisksBlock& volume, const QString& mountPoint,
                           int attempts);
bool MountVolume(DriveJob& job, UDisksBlock& volume, const QString& device, QString* mountPoint);

} // namespace talvo
