#pragma once
// The first sector of a FAT, exFAT or NTFS volume states its cluster size. It is read
// there because FUSE drivers report block sizes of their own through statvfs.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace talvo {

// 0 when the sector is none of the three.
uint32_t ClusterSizeFromBootSector(const QByteArray& sector);
// 0 when the device cannot be read or holds none of the three.
uint32_t ReadClusterSizeFromDevice(const QString& node);

} // namespace talvo
