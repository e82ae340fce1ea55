#pragma once
// A block device as sysfs describes it: the disk it belongs to, whether its medium is
// removable, which bus it sits on, and what else lives on the same disk.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace talvo {

struct BlockDevice {
    QString name;     // "sdb1"
    dev_t number = 0; // major and minor
    QString sysPath;  // the device's folder below /sys/devices
    QString diskName; // "sdb"; the name itself for a whole disk

    bool IsPartition() const { return name != diskName; }
    QString Node() const { return QStringLiteral("/dev/") + name; }
    QString DiskNode() const { return QStringLiteral("/dev/") + diskName; }
};

std::optional<BlockDevice> BlockDeviceOfNumber(dev_t number);
// The device a node ("/dev/sdb1", "/dev/mapper/x") stands for; none for other files.
std::optional<BlockDevice> BlockDeviceOfNode(const QString& node);

// The disk says its medium can be taken out.
bool HasRemovableMedium(const BlockDevice& device);
bool IsOnUsb(const BlockDevice& device);
bool IsOpticalDrive(const BlockDevice& device);
bool IsRamDisk(const BlockDevice& device);
bool IsLoopDevice(const BlockDevice& device);

int64_t DeviceSizeBytes(const BlockDevice& device);
// The disk's logical sector size; 512 when sysfs does not tell.
uint32_t LogicalSectorSize(const BlockDevice& device);
// Where a partition begins on its disk; 0 for a whole disk.
int64_t PartitionStartBytes(const BlockDevice& device);

// The device numbers of the whole disk, its partitions and every device built on any of
// them (device-mapper, RAID): everything that a format or eject of the device touches.
QList<dev_t> DiskFamily(const BlockDevice& device);

} // namespace talvo
