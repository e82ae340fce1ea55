/*
 * Runs a change on a volume that must be unmounted. It refuses guarded folders, looks up the mount
 * and its device, and gets the UDisks2 object when one applies. It then marks the folder and the
 * device offline, unmounts, waits for release, runs the change and mounts again. Both marks live
 * until the function returns, so they cover the unmount and the later mount.
 */
#include "drives/OfflineVolumeChange.h"

#include "drives/DeviceSafety.h"
#include "drives/DriveJob.h"
#include "drives/OfflineVolumes.h"
#include "drives/VolumeMount.h"
#include "drives/VolumeService.h"

#include <cerrno>

namespace talvo {

namespace {

// The number of tries handed to UnmountVolume.
constexpr int kUnmountAttempts = 20;
// Ten seconds for the device to be let go after the unmount.
constexpr int kReleaseLimitMs = 10000;

bool PutBack(DriveJob& job, const VolumePlace& place, UDisksBlock* service, QString* mountedOn) {
    *mountedOn = place.mountPoint;
    return service ? MountVolume(job, *service, place.device, mountedOn) : MountVolume(job, place);
}

bool TakeOff(DriveJob& job, const QString& action, const VolumePlace& place, UDisksBlock* service) {
    const DeviceResult result = UnmountVolume(job, service, place.mountPoint, kUnmountAttempts);
    // A busy folder gets a log line of its own. Other failures go to LogDeviceResult.
    if (result.code == EBUSY) {
        job.Log(QStringLiteral("%1 [FAILED] %2 stays in use").arg(action, place.mountPoint));
        return false;
    }
    if (!result.Ok())
        return LogDeviceResult(job, QStringLiteral("%1: unmount %2").arg(action, place.mountPoint),
                               result);
    if (!WaitForDeviceRelease(job, place.device, kReleaseLimitMs)) {
        job.Log(QStringLiteral("%1 [FAILED] %2 is still open in another program")
                    .arg(action, place.device));
        // The volume is mounted again before giving up, so a failed wait does not leave it off its
        // folder.
        QString mountPoint;
        PutBack(job, place, service, &mountPoint);
        return false;
    }
    return true;
}

} // namespace

bool ChangeVolumeOffline(DriveJob& job, const QString& action, const QString& mountRoot,
                         const std::function<bool(const OfflineVolume& volume)>& change,
                         QString* mountedOn) {
    const QString folder = NormalFolderPath(mountRoot);
    const QString refusal = WhyVolumeMustNotChange(folder);
    if (!refusal.isEmpty()) {
        job.Log(QStringLiteral("%1 [FAILED] refused: %2").arg(action, refusal));
        return false;
    }
    const VolumePlace place = PlaceOfMount(*MountAt(ReadMountTable(), folder));
    VolumeService service = ServiceForVolume(place.device, place.mountPoint);
    if (!service.failure.Ok())
        return LogDeviceResult(job, QStringLiteral("%1: UDisks2").arg(action), service.failure);
    UDisksBlock* block = service.block ? &*service.block : nullptr;
    // The service may mount the volume at another folder: its device is marked too.
    const OfflineVolumeMark offline(folder), offlineDevice(place.device);
    if (!TakeOff(job, action, place, block))
        return false;
    const bool changed = change({place.device, block});
    QString mountPoint;
    // The volume is mounted back even when the change failed. The result needs both steps to
    // succeed.
    const bool mounted = PutBack(job, place, block, &mountPoint);
    if (mountedOn)
        *mountedOn = mountPoint;
    return mounted && changed;
}

} // namespace talvo
