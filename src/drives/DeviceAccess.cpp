/*
 * Opens a device node read-only and non-blocking. When a non-root process is refused with EACCES
 * or EPERM, it asks UDisks2 for a descriptor, and if that fails it puts the first refusal back in
 * errno.
 */
#include "drives/DeviceAccess.h"

#include "drives/UDisksBlock.h"

#include <unistd.h>

namespace talvo {

FileDescriptor OpenDeviceForReading(const QString& node) {
    FileDescriptor device(node, O_RDONLY | O_NONBLOCK);
    if (device.IsValid() || (errno != EACCES && errno != EPERM) || geteuid() == 0)
        return device;
    const int refused = errno;
    std::optional<UDisksBlock> block = UDisksBlock::ForDevice(node);
    if (!block || !block->Open(O_RDONLY, &device, false).Ok())
        errno = refused;
    return device;
}

} // namespace talvo
