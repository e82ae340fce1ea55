#pragma once
// Changes that need a volume off its folder (a new file system, a new label): the safety
// guard, the unmount, the wait until every driver let go of the device, the change
// itself, and the mount afterwards, also when the change failed. Root does it all itself;
// other users, and volumes the UDisks2 service mounted, go through the service.
#include <QString>
#include <functional>

namespace talvo {

class DriveJob;
class UDisksBlock;

struct OfflineVolume {
    QString device;                 // "/dev/sdb1"
    UDisksBlock* service = nullptr; // set when the change goes through the service
};

// action names the change in the log ("Format", "Label"). change returns whether it
// succeeded. False, with a log line, when the change was refused or the volume could not
// be taken off or put back. The service mounts a volume where it chooses, which depends
// on the label: *mountedOn, when given, is set to where the volume is mounted afterwards.
bool ChangeVolumeOffline(DriveJob& job, const QString& action, const QString& mountRoot,
                         const std::function<bool(const OfflineVolume& volume)>& change,
                         QString* mountedOn = nullptr);

} // namespace talvo
