#pragma once
// Giving a removable volume its label after a copy. The label is cleaned for the volume's
// file system first; the change is made with the volume off its folder, because the label
// tools write the device underneath any driver that has it mounted.
#include <QString>

namespace talvo {

class DriveJob;

// The label as it will be written: SanitizeVolumeLabel for the file system.
QString VolumeLabelFor(const QString& label, const QString& fileSystem);
// True when the label was written and the volume is mounted again. The UDisks2 service
// mounts a volume at a folder named after its label: *mountedOn, when given, is set to
// where the volume is mounted afterwards.
bool SetVolumeLabel(DriveJob& job, const QString& drivePath, const QString& label,
                    QString* mountedOn = nullptr);

} // namespace talvo
