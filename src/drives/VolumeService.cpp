/*
 * Chooses whether a volume is changed through its UDisks2 block object or by direct calls, from
 * the effective user and the folder the volume is mounted on.
 */
#include "drives/VolumeService.h"

#include <unistd.h>

namespace talvo {

namespace {

// Where the service mounts volumes for root.
bool IsServiceFolderOfRoot(const QString& mountPoint) {
    return mountPoint.startsWith(u"/media/root/") || mountPoint.startsWith(u"/run/media/root/");
}

} // namespace

VolumeService ServiceForVolume(const QString& device, const QString& mountPoint) {
    VolumeService service;
    if (geteuid() != 0) {
        // A non-root user gets the service or nothing. When the block object cannot be had,
        // failure records why.
        service.block = UDisksBlock::ForDevice(device, &service.failure);
        return service;
    }
    if (!IsServiceFolderOfRoot(mountPoint) || !UDisksRuns())
        return service;
    std::optional<UDisksBlock> block = UDisksBlock::ForDevice(device);
    // Root uses the service only when the service itself lists this exact mount point; otherwise
    // block stays empty and direct calls are used.
    if (block && block->MountPoints().contains(mountPoint))
        service.block = std::move(block);
    return service;
}

} // namespace talvo
