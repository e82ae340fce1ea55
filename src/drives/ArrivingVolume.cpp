#include "drives/ArrivingVolume.h"

#include "drives/BlockDevice.h"
#include "drives/DriveJob.h"
#include "drives/MountTable.h"
#include "drives/OfflineVolumes.h"
#include "drives/UDisksBlock.h"
#include "drives/VolumeMount.h"
#include "drives/VolumeProbe.h"

#include <QThreadPool>
#include <unistd.h>

namespace talvo {

namespace {

bool IsMounted(const QString& node) {
    return !MountsOfSource(ReadMountTable(), node).isEmpty();
}

// Signatures that hold no file system of their own.
bool IsFileSystem(const QString& type) {
    static const QStringList containers = {"swap", "crypto_LUKS", "LVM2_member",
                                           "linux_raid_member"};
    return !type.isEmpty() && !containers.contains(type);
}

bool IsRemovableDisk(const BlockDevice& device) {
    return HasRemovableMedium(device) || IsOnUsb(device);
}

// One mount after the other: udev announces a device more than once (added, then changed),
// and a mount that comes second finds the volume mounted already.
QThreadPool& MountQueue() {
    static QThreadPool queue;
    queue.setMaxThreadCount(1);
    return queue;
}

bool MountsOnArrival(const QString& node) {
    const std::optional<BlockDevice> device = BlockDeviceOfNode(node);
    const std::optional<VolumeSignature> signature = device ? ProbeVolume(node) : std::nullopt;
    if (!signature || !IsFileSystem(signature->type) || IsMounted(node) || IsOfflineForChange(node))
        return false;
    if (IsRemovableDisk(*device))
        return true;
    if (!IsLoopDevice(*device))
        return false;
    const std::optional<UDisksBlock> block = UDisksBlock::ForDevice(node);
    return block && block->IsLoopSetUpByThisUser();
}

} // namespace

void MountIfArrivedUnmounted(const QString& node) {
    // The checks read the device and may ask the service: not on the caller's event loop.
    MountQueue().start([node] {
        if ((geteuid() == 0 && !UDisksRuns()) || !MountsOnArrival(node))
            return;
        ProgramLogJob job;
        DeviceResult why;
        std::optional<UDisksBlock> block = UDisksBlock::ForDevice(node, &why);
        QString mountPoint;
        if (block)
            MountVolume(job, *block, node, &mountPoint);
        else
            LogDeviceResult(job, QStringLiteral("Mount %1 through UDisks2").arg(node), why);
    });
}

} // namespace talvo
