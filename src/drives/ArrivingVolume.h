#pragma once
// A removable volume that arrives without being mounted (a station with no desktop has
// no automounter) is mounted through the UDisks2 service, so that it becomes a drive.
#include <QString>

namespace talvo {

// Away from the calling thread, mounts the device through the service when it holds a file
// system on a removable or USB disk, or on a loop device that this user attached an image
// to through the service, that is mounted nowhere yet and not off its folder for a change
// this program makes. The mount table then reports the arrival; the outcome of the mount
// goes to the program log. Root without the service keeps today's way: nothing is mounted.
void MountIfArrivedUnmounted(const QString& node);

} // namespace talvo
