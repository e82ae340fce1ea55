#pragma once
// What a device's file-system signature says: type, version, label and UUID. Read with
// libblkid when the device can be opened, else from the udev database.
#include <QString>
#include <optional>

namespace talvo {

struct VolumeSignature {
    QString type;    // "vfat", "exfat", "ntfs", "ext4"...
    QString version; // "FAT32", "FAT16"...
    QString label;   // as the operator reads it (ReadableLocalName): whatever its maker wrote
    QString uuid;
};

std::optional<VolumeSignature> ProbeVolume(const QString& node);

// The name projects use: "FAT", "FAT32", "exFAT", "NTFS", else the probe's own name.
QString FileSystemName(const VolumeSignature& signature);
// The 32-bit serial in a FAT or exFAT UUID ("AFD1-7F81") or the low half of an NTFS
// one ("634AF3903B1E2310"); 0 for other forms.
uint32_t SerialFromUuid(const QString& uuid);

} // namespace talvo
