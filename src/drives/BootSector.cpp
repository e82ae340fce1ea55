#include "drives/BootSector.h"

#include "drives/DeviceAccess.h"

#include <QtEndian>
#include <unistd.h>

namespace talvo {

namespace {

constexpr int kSectorSize = 512;

uint8_t ByteAt(const QByteArray& sector, int offset) {
    return static_cast<uint8_t>(sector.at(offset));
}

uint16_t Word16At(const QByteArray& sector, int offset) {
    return qFromLittleEndian<uint16_t>(sector.constData() + offset);
}

bool HasOemName(const QByteArray& sector, const char* name) {
    return sector.mid(3, 8) == QByteArray(name);
}

bool IsPowerOfTwo(uint32_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

uint32_t ExFatClusterSize(const QByteArray& sector) {
    const int shift = ByteAt(sector, 108) + ByteAt(sector, 109);
    return shift >= 9 && shift <= 25 ? uint32_t{1} << shift : 0;
}

uint32_t NtfsClusterSize(const QByteArray& sector) {
    const uint32_t bytesPerSector = Word16At(sector, 11);
    const uint8_t code = ByteAt(sector, 13);
    // Codes above 0x80 are negative exponents: 2^(256 - code) bytes per cluster.
    if (code > 0x80)
        return 256 - code <= 31 ? uint32_t{1} << (256 - code) : 0;
    return IsPowerOfTwo(bytesPerSector) ? bytesPerSector * code : 0;
}

uint32_t FatClusterSize(const QByteArray& sector) {
    const bool signature = ByteAt(sector, 510) == 0x55 && ByteAt(sector, 511) == 0xAA;
    const uint32_t bytesPerSector = Word16At(sector, 11);
    const uint32_t sectorsPerCluster = ByteAt(sector, 13);
    if (!signature || bytesPerSector < 512 || bytesPerSector > 4096 ||
        !IsPowerOfTwo(bytesPerSector) || !IsPowerOfTwo(sectorsPerCluster))
        return 0;
    return bytesPerSector * sectorsPerCluster;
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
