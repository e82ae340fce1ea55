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

// Unmount attempts 500 ms apart while the volume is busy, through the service when one is
// given: success when it is off its folder, EBUSY when it stayed in use, or the error that
// stopped the attempts.
DeviceResult UnmountVolume(DriveJob& job, UDisksBlock* service, const QString& mountPoint,
                           int attempts);

// A FUSE driver may still write out its last blocks after the unmount: waits until no
// process holds the device open. False when one still does after limitMs.
bool WaitForDeviceRelease(DriveJob& job, const QString& device, int limitMs);

// Mounts the volume at its place and logs how.
bool MountVolume(DriveJob& job, const VolumePlace& place);

// The same through the service, which chooses the folder: sets *mountPoint to it and logs it.
bool MountVolume(DriveJob& job, UDisksBlock& volume, const QString& device, QString* mountPoint);

} // namespace talvo
