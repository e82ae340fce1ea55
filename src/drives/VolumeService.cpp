#include "drives/VolumeService.h"

#include <unistd.h>

namespace talvo {

VolumeService ServiceForVolume(const QString& device, const QString& mountPoint) {
    VolumeService service;
    if (geteuid() != 0) {
        service.block = UDisksBlock::ForDevice(device, &service.failure);
        return service;
    }
    if (mountPoint.isEmpty() || !UDisksRuns())
        return service;
    std::optional<UDisksBlock> block = UDisksBlock::ForDevice(device);
    if (block && block->MountPoints().contains(mountPoint))
        service.block = std::move(block);
    return service;
}

} // namespace talvo
