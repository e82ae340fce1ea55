#pragma once
// The removable volumes mounted now: what the drive list offers as destinations when it
// starts, and how that set changes from one mount table to the next.
#include "drives/MountTable.h"

#include <QStringList>

namespace talvo {

// The visible entries of removable volumes mounted as a whole from a device, one per
// mount point (a later mount on the same folder hides the earlier one), sorted by mount
// point.
MountTable RemovableVolumes(const MountTable& table);

// Their mount roots, each with a trailing "/".
QStringList RemovableVolumeRoots(const MountTable& table);
QStringList RemovableVolumeRoots();

struct VolumeChanges {
    QStringList arrived;
    QStringList removed;
};

// The roots that appeared and went between two lists of volumes. A root whose mount was
// replaced by another one (a different stick under the same name) is in both lists.
VolumeChanges CompareVolumes(const MountTable& before, const MountTable& after);

} // namespace talvo
