/*
 * Builds mkfs command lines for FAT, FAT32, exFAT and NTFS, and formats a volume while
 * ChangeVolumeOffline holds it unmounted. FormatVolume gives that function a callback that either
 * runs the tool directly on the device node (RunFormatCommand) or, when a UDisks2 service object
 * is present, opens the device through the service and hands the descriptor to
 * FormatThroughDescriptor. Both paths describe the device with TargetOf and derive their command
 * from BuildFormatCommand. ReadVolumeInfo, CheckFormatResult and the two OK predicates compare a
 * volume afterwards with what a project asked for.
 */
#include "drives/FormatVolume.h"

#include "drives/BlockDevice.h"
#include "drives/DriveJob.h"
#include "drives/ExternalProgram.h"
#include "drives/ImageFormat.h"
#include "drives/OfflineVolumeChange.h"
#include "drives/UDisksBlock.h"
#include "drives/VolumeInfo.h"
#include "drives/VolumeProbe.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"

#include <fcntl.h>

namespace talvo {

namespace {

// 32 GiB, that is 34,359,738,368 bytes; a volume of exactly this size still gets FAT32 because the
// comparison is <=.
constexpr int64_t kLargestFat32Volume = int64_t{32} << 30;

const QStringList& FileSystemsWeMake() {
    // Built once as a function-local static and returned by reference.
    static const QStringList names = {"FAT", "FAT32", "exFAT", "NTFS"};
    return names;
}

QString NameWeMake(const QString& fileSystem) {
    for (const QString& name : FileSystemsWeMake()) {
        // Returns the list's own spelling, so the exact comparisons in BuildFormatCommand and
        // ImageFormat match whatever case the caller used. An unmatched name gives an empty
        // string.
        if (SameText(name, fileSystem))
            return name;
    }
    return QString();
}

// Left to us, a volume keeps its file system when we can make it again; otherwise the
// size decides, as it does for sticks sold pre-formatted.
QString ChosenFileSystem(const FormatRequest& request, const FormatTarget& target) {
    // A requested name outside the list yields empty, which BuildFormatCommand rejects. For
    // example, "ext4" becomes "" and fails as a file system that cannot be made.
    if (!request.fileSystem.isEmpty())
        return NameWeMake(request.fileSystem);
    const QString current = NameWeMake(target.currentFileSystem);
    if (!current.isEmpty())
        return current;
    // Example: an unknown or unreadable 16 GiB stick gets FAT32, and a 64 GiB one gets exFAT.
    return target.sizeBytes <= kLargestFat32Volume ? QStringLiteral("FAT32")
                                                   : QStringLiteral("exFAT");
}

bool IsPowerOfTwo(int64_t value) {
    // value & (value - 1) clears the lowest set bit: 8 & 7 is 0, so 8 passes; 12 & 11 is 8, so 12
    // fails.
    return value > 0 && (value & (value - 1)) == 0;
}

std::optional<FormatCommand> FatCommand(const QString& fileSystem, const FormatRequest& request,
                                        const FormatTarget& target, QString* why) {
    // Plain "FAT" means FAT16.
    QStringList arguments{"-F", fileSystem == u"FAT32" ? "32" : "16"};
    const int64_t allocation = ParseAllocationUnit(request.allocationSize);
    if (allocation > 0) {
        // The unit becomes sectors per cluster. With 512-byte sectors, 32K gives 64 and is
        // accepted, 3072 gives 6 (not a power of two) and is rejected, and 128K gives 256 (over
        // 128) and is rejected.
        const int64_t sectors = allocation / target.sectorSize;
        if (allocation % target.sectorSize != 0 || !IsPowerOfTwo(sectors) || sectors > 128) {
            *why = QStringLiteral("an allocation unit of %1 bytes is not possible on %2")
                       .arg(allocation)
                       .arg(fileSystem);
            return std::nullopt;
        }
        arguments << "-s" << QString::number(sectors);
    }
    if (!request.quick)
        arguments << "-c"; // the full format reads every block
    // The device is appended last, as FormatCommand promises; MakeImage relies on this when it
    // takes the last argument off.
    return FormatCommand{"mkfs.vfat", arguments << target.device, fileSystem};
}

std::optional<FormatCommand> ExFatCommand(const FormatRequest& request,
                                          const FormatTarget& target) {
    QStringList arguments;
    // exFAT and NTFS take the unit in bytes with no sector check here; BuildFormatCommand has
    // already rejected a unit that does not parse to a positive number.
    if (!request.allocationSize.isEmpty())
        arguments << "-c" << QString::number(ParseAllocationUnit(request.allocationSize));
    if (!request.quick)
        arguments << "--full-format";
    return FormatCommand{"mkfs.exfat", arguments << target.device, "exFAT"};
}

std::optional<FormatCommand> NtfsCommand(const FormatRequest& request, const FormatTarget& target) {
    QStringList arguments;
    // The quick option is passed only when asked for; without it the NTFS tool does its full
    // format.
    if (request.quick)
        arguments << "-Q";
    if (!request.allocationSize.isEmpty())
        arguments << "-c" << QString::number(ParseAllocationUnit(request.allocationSize));
    // Without it the tool refuses a stick formatted without a partition table.
    if (target.wholeDisk)
        arguments << "-F";
    return FormatCommand{"mkfs.ntfs", arguments << target.device, "NTFS"};
}

std::optional<FormatTarget> TargetOf(const QString& device) {
    // A node that is not a block device gives no target, which both callers log as "no block
    // device".
    const std::optional<BlockDevice> block = BlockDeviceOfNode(device);
    if (!block)
        return std::nullopt;
    // An unreadable volume leaves the current file system empty, so ChosenFileSystem falls back to
    // the size rule.
    const std::optional<VolumeSignature> signature = ProbeVolume(device);
    return FormatTarget{device,
                        signature ? FileSystemName(*signature) : QString(),
                        DeviceSizeBytes(*block),
                        LogicalSectorSize(*block),
                        !block->IsPartition(),
                        PartitionStartBytes(*block)};
}

bool RunFormatCommand(DriveJob& job, const QString& root, const FormatRequest& request,
                      const QString& device) {
    const std::optional<FormatTarget> target = TargetOf(device);
    // Preset so that a missing target has a message; BuildFormatCommand overwrites it when it
    // fails for its own reasons.
    QString why = QStringLiteral("%1 is no block device").arg(device);
    const std::optional<FormatCommand> command =
        target ? BuildFormatCommand(request, *target, &why) : std::nullopt;
    if (!command) {
        job.Log(QStringLiteral("Format [FAILED] %1").arg(why));
        return false;
    }
    job.Log(QStringLiteral("Format %1: %2 %3")
                .arg(root, command->program, CommandLineText(command->arguments)));
    return ExecAndWait(job, command->program, command->arguments);
}

bool FormatThroughService(DriveJob& job, const QString& root, const FormatRequest& request,
                          const OfflineVolume& volume) {
    const std::optional<FormatTarget> target = TargetOf(volume.device);
    if (!target) {
        job.Log(QStringLiteral("Format [FAILED] %1 is no block device").arg(volume.device));
        return false;
    }
    // Probed a second time here for the label and UUID that the new file system should keep.
    const std::optional<VolumeSignature> signature = ProbeVolume(volume.device);
    // With no signature, the label is empty and serial 0, so the tool picks a new serial.
    const VolumeIdentity identity =
        signature ? VolumeIdentity{signature->label, SerialFromUuid(signature->uuid)}
                  : VolumeIdentity{};
    FileDescriptor device(-1);
    // O_EXCL on a block device asks for exclusive use, so the open fails while anything else still
    // holds the volume.
    const DeviceResult opened = volume.service->Open(O_RDWR | O_EXCL, &device);
    if (!LogDeviceResult(
            job, QStringLiteral("Format %1: open %2 through UDisks2").arg(root, volume.device),
            opened))
        return false;
    return FormatThroughDescriptor(job, root, request, *target, identity, device);
}

} // namespace

std::optional<FormatCommand> BuildFormatCommand(const FormatRequest& request,
                                                const FormatTarget& target, QString* why) {
    // Checked before the file system is chosen, so a bad unit is reported the same way for every
    // file system.
    if (!request.allocationSize.isEmpty() && ParseAllocationUnit(request.allocationSize) <= 0) {
        *why =
            QStringLiteral("the allocation unit %1 is not understood").arg(request.allocationSize);
        return std::nullopt;
    }
    const QString fileSystem = ChosenFileSystem(request, target);
    // FAT and FAT32 both fall through to the startsWith test; an empty choice matches none of the
    // three tests.
    if (fileSystem == u"exFAT")
        return ExFatCommand(request, target);
    if (fileSystem == u"NTFS")
        return NtfsCommand(request, target);
    if (fileSystem.startsWith(u"FAT"))
        return FatCommand(fileSystem, request, target, why);
    *why = QStringLiteral("the file system %1 cannot be made here").arg(request.fileSystem);
    return std::nullopt;
}

void FormatVolume(DriveJob& job, const QString& drivePath, const QString& mountPoint,
                  const FormatRequest& request, QString* mountedOn) {
    // A job that was already told to stop leaves the volume untouched.
    if (job.StopRequested())
        return;
    const QString root = mountPoint.isEmpty() ? drivePath : mountPoint;
    // Called by ChangeVolumeOffline while the volume is unmounted; the lambda captures by
    // reference, so job and request must outlive that call, which they do since it runs before
    // FormatVolume returns.
    const auto change = [&](const OfflineVolume& volume) {
        return volume.service ? FormatThroughService(job, root, request, volume)
                              : RunFormatCommand(job, root, request, volume.device);
    };
    ChangeVolumeOffline(job, QStringLiteral("Format"), root, change, mountedOn);
}

VolumeFormat ReadVolumeInfo(const QString& driveRoot) {
    const std::optional<VolumeFacts> facts = QueryVolume(driveRoot);
    // The cluster size is read even when the volume facts are missing, and the two are reported
    // independently.
    return {facts ? facts->fileSystem : QString(), GetClusterSize(driveRoot)};
}

void CheckFormatResult(DriveJob& job, const VolumeFormat& actual, const QString& fileSystem,
                       int64_t allocationBytes) {
    // The file system is compared exactly here, whereas FileSystemOK goes through SameText.
    if (!fileSystem.isEmpty() && fileSystem != actual.fileSystem)
        job.Log(QStringLiteral("Format [FAILED] Filesystem is %1 but %2 was requested")
                    .arg(actual.fileSystem, fileSystem));
    // A requested size of 0 or less means no request, so nothing is checked.
    if (allocationBytes > 0 && allocationBytes != actual.clusterSize)
        job.Log(QStringLiteral("Format [FAILED] Allocation Size is %1 but %2 was requested")
                    .arg(FormatSize(actual.clusterSize), FormatSize(allocationBytes)));
}

bool FileSystemOK(const QString& requested, const QString& actual) {
    // An empty request accepts any file system.
    return requested.isEmpty() || SameText(requested, actual);
}

bool ClusterSizeOK(int64_t requested, uint32_t actual) {
    // A request of 0 or less accepts any cluster size; actual is widened to int64_t for the
    // comparison.
    return requested <= 0 || requested == actual;
}

} // namespace talvo
