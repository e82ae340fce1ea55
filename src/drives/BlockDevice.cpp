/*
 * Reads what the kernel exposes under /sys about block devices. A device number resolves through
 * /sys/dev/block to its canonical folder, and the disk's folder (the parent for a partition)
 * supplies the removable flag and the sector size. DiskFamily walks the disk and its partitions,
 * following holders recursively, and collects device numbers. An attribute that cannot be read
 * comes back empty, so flag checks give false and counts give zero.
 */
#include "drives/BlockDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace talvo {

namespace {

// An unreadable attribute yields an empty array; toUInt or toLongLong of it give 0.
QByteArray ReadSysAttribute(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().trimmed();
}

std::optional<dev_t> DeviceNumberIn(const QString& sysFolder) {
    // The dev attribute holds major:minor, such as 8:17; anything without exactly one colon gives
    // no number.
    const QList<QByteArray> parts = ReadSysAttribute(sysFolder + QStringLiteral("/dev")).split(':');
    if (parts.size() != 2)
        return std::nullopt;
    return makedev(parts.at(0).toUInt(), parts.at(1).toUInt());
}

QStringList SubFolders(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        paths.append(info.filePath());
    return paths;
}

// Partitions are the sub-folders of a disk's folder that say "partition".
QStringList PartitionFolders(const QString& diskFolder) {
    QStringList partitions;
    for (const QString& folder : SubFolders(diskFolder)) {
        if (QFile::exists(folder + QStringLiteral("/partition")))
            partitions.append(folder);
    }
    return partitions;
}

void AddWithHolders(const QString& sysFolder, QList<dev_t>& family) {
    const std::optional<dev_t> number = DeviceNumberIn(sysFolder);
    // A number already in the family stops the walk, so a device reached twice, like a RAID holder
    // built on two partitions of the disk, is listed once and the recursion ends.
    if (!number || family.contains(*number))
        return;
    family.append(*number);
    const QDir holders(sysFolder + QStringLiteral("/holders"));
    for (const QFileInfo& holder : holders.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        AddWithHolders(holder.canonicalFilePath(), family);
}

QString DiskFolder(const BlockDevice& device) {
    // A partition's folder sits inside its disk's, so .../block/sdb/sdb1 gives .../block/sdb.
    return device.IsPartition() ? QFileInfo(device.sysPath).path() : device.sysPath;
}

} // namespace

std::optional<BlockDevice> BlockDeviceOfNumber(dev_t number) {
    const QString link =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(number)).arg(minor(number));
    // An empty canonical path means the link does not exist: there is no such block device.
    const QString sysPath = QFileInfo(link).canonicalFilePath();
    if (sysPath.isEmpty())
        return std::nullopt;
    BlockDevice device;
    device.number = number;
    device.sysPath = sysPath;
    device.name = QFileInfo(sysPath).fileName();
    const bool partition = QFile::exists(sysPath + QStringLiteral("/partition"));
    device.diskName = partition ? QFileInfo(QFileInfo(sysPath).path()).fileName() : device.name;
    return device;
}

std::optional<BlockDevice> BlockDeviceOfNode(const QString& node) {
    struct stat info {};
    // stat follows links, so /dev/mapper/x resolves; st_rdev names a device only for block special
    // files, which is why other files are refused.
    if (stat(QFile::encodeName(node).constData(), &info) != 0 || !S_ISBLK(info.st_mode))
        return std::nullopt;
    return BlockDeviceOfNumber(info.st_rdev);
}

bool HasRemovableMedium(const BlockDevice& device) {
    return ReadSysAttribute(DiskFolder(device) + QStringLiteral("/removable")) == "1";
}

bool IsOnUsb(const BlockDevice& device) {
    // Any path segment beginning with usb counts.
    return device.sysPath.contains(QStringLiteral("/usb"));
}

bool IsOpticalDrive(const BlockDevice& device) {
    return device.diskName.startsWith(QStringLiteral("sr"));
}

bool IsRamDisk(const BlockDevice& device) {
    return device.diskName.startsWith(QStringLiteral("zram")) ||
           device.diskName.startsWith(QStringLiteral("ram"));
}

bool IsLoopDevice(const BlockDevice& device) {
    return device.diskName.startsWith(QStringLiteral("loop"));
}

int64_t DeviceSizeBytes(const BlockDevice& device) {
    // sysfs counts 512-byte units whatever the sector size.
    return ReadSysAttribute(device.sysPath + QStringLiteral("/size")).toLongLong() * 512;
}

uint32_t LogicalSectorSize(const BlockDevice& device) {
    const uint32_t size =
        ReadSysAttribute(DiskFolder(device) + QStringLiteral("/queue/logical_block_size")).toUInt();
    // For example, a missing or unreadable queue attribute reads as 0, which becomes 512.
    return size ? size : 512;
}

int64_t PartitionStartBytes(const BlockDevice& device) {
    // A whole disk starts at byte 0; only partitions have a start attribute.
    if (!device.IsPartition())
        return 0;
    // Also in 512-byte units.
    return ReadSysAttribute(device.sysPath + QStringLiteral("/start")).toLongLong() * 512;
}

QList<dev_t> DiskFamily(const BlockDevice& device) {
    QList<dev_t> family;
    const QString disk = DiskFolder(device);
    // The disk and the holders built on it come first, then each partition with its own holders.
    AddWithHolders(disk, family);
    for (const QString& partition : PartitionFolders(disk))
        AddWithHolders(partition, family);
    return family;
}

} // namespace talvo
