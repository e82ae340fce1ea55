#pragma once
// The facts of the volume a path lies on: label, serial, file system, size and cluster
// size. Every call asks the system afresh; nothing is kept.
#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

struct VolumeFacts {
    QString label;
    uint32_t serial = 0;
    QString fileSystem; // "FAT", "FAT32", "exFAT", "NTFS", else the system's name
};

// Each query answers for the volume that holds the path, or would hold it: the path
// itself need not exist. None when nothing is mounted there.
std::optional<VolumeFacts> QueryVolume(const QString& root);
// "%.4x-%.4x" of the high and low 16 bits: "afd1-7f81".
QString FormatVolumeSerial(uint32_t serial);

struct DriveSpace {
    int64_t total = 0;
    int64_t used = 0;
    int64_t free = 0;
};

std::optional<DriveSpace> GetDriveSpace(const QString& path);
int64_t GetFreeSpace(const QString& path);
// Bytes per cluster; 0 when it cannot be told.
uint32_t GetClusterSize(const QString& path);

} // namespace talvo
