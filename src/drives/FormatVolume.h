#pragma once
// Formatting a removable volume with the system's mkfs tools, and checking afterwards
// whether the volume has the file system and cluster size a project asks for.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace talvo {

class DriveJob;

struct FormatRequest {
    bool quick = true;
    QString fileSystem;     // "FAT", "FAT32", "exFAT", "NTFS"; empty: keep or choose
    QString allocationSize; // as the project writes it: "4096", "32K", "1M"; empty: the tool's
                            // choice
};

struct FormatCommand {
    QString program;
    QStringList arguments; // the device last
    QString fileSystem;    // "FAT32", "exFAT"...
};

// What the device needs to know for its command.
struct FormatTarget {
    QString device;
    QString currentFileSystem;
    int64_t sizeBytes = 0;
    uint32_t sectorSize = 512;
    bool wholeDisk = true;
    int64_t startBytes = 0; // where a partition begins on its disk
};

// None, with *why set, for a file system or allocation unit that cannot be made.
std::optional<FormatCommand> BuildFormatCommand(const FormatRequest& request,
                                                const FormatTarget& target, QString* why);

// Formats the volume mounted at the drive (its mount point when there is one) and
// mounts it again at the same place. Outcomes are only logged: CheckFormatResult judges.
// Through the UDisks2 service the volume keeps its label where the new file system allows
// it; *mountedOn, when given, is set to where the volume is mounted afterwards.
void FormatVolume(DriveJob& job, const QString& drivePath, const QString& mountPoint,
                  const FormatRequest& request, QString* mountedOn = nullptr);

struct VolumeFormat {
    QString fileSystem; // empty when the volume cannot be read
    uint32_t clusterSize = 0;
};

VolumeFormat ReadVolumeInfo(const QString& driveRoot);
// Logs each way in which the volume differs from the request.
void CheckFormatResult(DriveJob& job, const VolumeFormat& actual, const QString& fileSystem,
                       int64_t allocationBytes);
bool FileSystemOK(const QString& requested, const QString& actual);
bool ClusterSizeOK(int64_t requested, uint32_t actual);

} // namespace talvo
