#include "drives/OfflineVolumeChange.h"

#include "drives/DeviceSafety.h"
#include "drives/DriveJob.h"
#include "drives/OfflineVolumes.h"
#include "drives/VolumeMount.h"

#include <cerrno>

namespace talvo {

namespace {

constexpr int kUnmountAttempts = 20;
constexpr int kReleaseLimitMs = 10000;

bool TakeOff(DriveJob& job, const QString& action, const VolumePlace& place) {
    const int result = UnmountVolume(job, place.mountPoint, kUnmountAttempts);
    if (result == EBUSY) {
        job.Log(QStringLiteral("%1 [FAILED] %2 stays in use").arg(action, place.mountPoint));
        return false;
    }
    if (result != 0) {
        job.Log(QStringLiteral("%1: unmount %2").arg(action, place.mountPoint), result);
        return false;
    }
    if (!WaitForDeviceRelease(job, place.device, kReleaseLimitMs)) {
        job.Log(QStringLiteral("%1 [FAILED] %2 is still open in another program")
                    .arg(action, place.device));
        MountVolume(job, place);
        return false;
    }
    return true;
}

} // namespace

bool ChangeVolumeOffline(DriveJob& job, const QString& action, const QString& mountRoot,
                         const std::function<bool(const QString& device)>& change) {
    const QString folder = NormalFolderPath(mountRoot);
    const QString refusal = WhyVolumeMustNotChange(folder);
    if (!refusal.isEmpty()) {
        job.Log(QStringLiteral("%1 [FAILED] refused: %2").arg(action, refusal));
        return false;
    }
    const VolumePlace place = PlaceOfMount(*MountAt(ReadMountTable(), folder));
    const OfflineVolumeMark offline(folder);
    if (!TakeOff(job, action, place))
        return false;
    const bool changed = change(place.device);
    return MountVolume(job, place) && changed;
}

} // namespace talvo
