#include "drives/BootSector.h"

#include "drives/DeviceAccess.h"

#include <QtEndian>
#include <unistd.h>

namespace talvo {

namespace {

constexpr int kSectorSize = 512;
// exFAT allows clusters of up to 32 MiB, more than FAT and NTFS.
constexpr uint64_t kLargestCluster = uint64_t{32} << 20;

uint8_t ByteAt(const QByteArray& sector, int offset) {
    return static_cast<uint8_t>(sector.at(offset));
}

uint16_t Word16At(const QByteArray& sector, int offset) {
    return qFromLittleEndian<uint16_t>(sector.constData() + offset);
}

uint32_t Word32At(const QByteArray& sector, int offset) {
    return qFromLittleEndian<uint32_t>(sector.constData() + offset);
}

uint64_t Word64At(const QByteArray& sector, int offset) {
    return qFromLittleEndian<uint64_t>(sector.constData() + offset);
}

bool HasOemName(const QByteArray& sector, const char* name) {
    return sector.mid(3, 8) == QByteArray(name);
}

bool IsPowerOfTwo(uint64_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

// The three file systems know sectors of 512 to 4,096 bytes only.
bool IsSectorSize(uint32_t bytes) {
    return bytes >= 512 && bytes <= 4096 && IsPowerOfTwo(bytes);
}

// A sector written by another system, or by no system at all, may state anything: a cluster
// of no bytes, or one larger than the volume. Such a size is no size, and the caller's
// arithmetic never sees it.
uint32_t Checked(uint64_t sectorSize, uint64_t sectorsPerCluster, uint64_t volumeSectors) {
    if (!IsSectorSize(uint32_t(sectorSize)) || !IsPowerOfTwo(sectorsPerCluster) ||
        sectorsPerCluster > volumeSectors || sectorSize * sectorsPerCluster > kLargestCluster)
        return 0;
    return uint32_t(sectorSize * sectorsPerCluster);
}

uint32_t ExFatClusterSize(const QByteArray& sector) {
    const int sectorShift = ByteAt(sector, 108);
    const int clusterShift = ByteAt(sector, 109);
    if (sectorShift > 12 || clusterShift > 25)
        return 0;
    return Checked(uint64_t{1} << sectorShift, uint64_t{1} << clusterShift, Word64At(sector, 72));
}

uint32_t NtfsClusterSize(const QByteArray& sector) {
    const uint32_t bytesPerSector = Word16At(sector, 11);
    const uint8_t code = ByteAt(sector, 13);
    const uint64_t volumeSectors = Word64At(sector, 40);
    // Codes above 0x80 are negative exponents: 2^(256 - code) bytes per cluster.
    if (code <= 0x80)
        return Checked(bytesPerSector, code, volumeSectors);
    const int shift = 256 - code;
    if (!IsSectorSize(bytesPerSector) || shift > 31 || (uint64_t{1} << shift) < bytesPerSector)
        return 0;
    return Checked(bytesPerSector, (uint64_t{1} << shift) / bytesPerSector, volumeSectors);
}

uint32_t FatClusterSize(const QByteArray& sector) {
    const bool signature = ByteAt(sector, 510) == 0x55 && ByteAt(sector, 511) == 0xAA;
    const uint16_t smallCount = Word16At(sector, 19);
    const uint32_t volumeSectors = smallCount != 0 ? smallCount : Word32At(sector, 32);
    if (!signature)
        return 0;
    return Checked(Word16At(sector, 11), ByteAt(sector, 13), volumeSectors);
}

} // namespace

uint32_t ClusterSizeFromBootSector(const QByteArray& sector) {
    if (sector.size() < kSectorSize)
        return 0;
    if (HasOemName(sector, "EXFAT   "))
        return ExFatClusterSize(sector);
    if (HasOemName(sector, "NTFS    "))
        return NtfsClusterSize(sector);
    return FatClusterSize(sector);
}

uint32_t ReadClusterSizeFromDevice(const QString& node) {
    const FileDescriptor device = OpenDeviceForReading(node);
    QByteArray sector(kSectorSize, '\0');
    if (!device.IsValid() || pread(device.Get(), sector.data(), kSectorSize, 0) != kSectorSize)
        return 0;
    return ClusterSizeFromBootSector(sector);
}

} // namespace talvo
