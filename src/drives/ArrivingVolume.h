#pragma once
// A removable volume that arrives without being mounted (a station with no desktop has
// no automounter) is mounted through the UDisks2 service, so that it becomes a drive.
#include <QString>

namespace talvo {

// True for a file system on a removable or USB disk, or on a loop device that this user
// attached an image to through the service, that is mounted nowhere yet and not off its
// folder for a change this program makes.
bool MountsOnArrival(const QString& node);

// Mounts it through the service, away from the calling thread; the mount table then
// reports the arrival. The outcome goes to the program log.
void MountArrivedVolume(const QString& node);

} // namespace talvo
