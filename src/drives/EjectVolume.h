#pragma once
// Ejecting a removable volume: off its folder, flushed, and the device powered off or
// its medium ejected, so that the operator can pull it safely.
#include <QString>

namespace talvo {

class DriveJob;

// True when the volume was ejected. False, without an error, when the path is not a
// volume that can be ejected or the volume stayed in use through 20 unmount attempts
// 500 ms apart. Throws DriveError when the guard refuses it or a later step fails.
bool EjectVolume(DriveJob& job, const QString& drivePath);

} // namespace talvo
