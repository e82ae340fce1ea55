#pragma once
// Formatting a device that this process may only reach through a descriptor (one the
// UDisks2 service opened for it). The mkfs tools open the path they are given, and
// reopening a descriptor through /proc checks the device's access rights again, so a
// tool cannot be handed the descriptor. Instead it formats a sparse image of the
// device's size in memory, and the ranges it wrote are copied onto the device.
#include "drives/FormatVolume.h"

namespace talvo {

class DriveJob;
class FileDescriptor;

// The volume's name as the service mounts it by: kept across the format, so that the
// volume comes back at the same folder.
struct VolumeIdentity {
    QString label;
    uint32_t serial = 0; // 0: a new one
};

// True when the file system is on the device and flushed to it.
bool FormatThroughDescriptor(DriveJob& job, const QString& root, const FormatRequest& request,
                             const FormatTarget& target, const VolumeIdentity& identity,
                             const FileDescriptor& device);

} // namespace talvo
