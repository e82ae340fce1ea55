#pragma once
// Changes that need a volume off its folder (a new file system, a new label): the safety
// guard, the unmount, the wait until every driver let go of the device, the change
// itself, and the mount at the same place afterwards, also when the change failed.
#include <QString>
#include <functional>

namespace talvo {

class DriveJob;

// action names the change in the log ("Format", "Label"). change gets the device node
// and returns whether it succeeded. False, with a log line, when the change was refused
// or the volume could not be taken off or put back.
bool ChangeVolumeOffline(DriveJob& job, const QString& action, const QString& mountRoot,
                         const std::function<bool(const QString& device)>& change);

} // namespace talvo
