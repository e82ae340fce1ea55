#pragma once
// Whether a volume is changed through the UDisks2 service or by this process itself.
// A user who is not root has no other way than the service. Root keeps its direct calls
// (servers and a headless station have no service), except for a volume the service
// mounted for root (in /media/root or /run/media/root), which the service would
// otherwise still count as mounted.
#include "drives/DeviceResult.h"
#include "drives/UDisksBlock.h"

#include <QString>
#include <optional>

namespace talvo {

struct VolumeService {
    std::optional<UDisksBlock> block; // none: direct calls
    DeviceResult failure;             // why the service is needed but cannot be reached
};

// mountPoint may be empty for a volume that is not mounted.
VolumeService ServiceForVolume(const QString& device, const QString& mountPoint);

} // namespace talvo
