#include "cli/Commands.h"
#include "cli/ConsoleDriveJob.h"
#include "drives/FormatVolume.h"
#include "drives/MountTable.h"
#include "support/MessageDialogs.h"
#include "support/SizeFormat.h"

namespace talvo::cli {

namespace {} // namespace

int RunFormat(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Formats the removable volume mounted at FOLDER and mounts it again there, then\n"
        "checks its file system and cluster size. All files on it are lost: the tool asks\n"
        "first (--yes answers). Exit 0 when the volume has what was asked for.");
    parser.addPositionalArgument("folder", "Where the volume is mounted.", "FOLDER");
    const QCommandLineOption fileSystem("fs", "FAT, FAT32, exFAT or NTFS (default: keep).", "name");
    const QCommandLineOption allocation("allocation", "Allocation unit: 4096, 32K, 1M...", "size");
    const QCommandLineOption full("full", "Full format: every block is written or checked.");
    parser.addOptions({fileSystem, allocation, full});
    if (const auto done = ParseArguments(parser, arguments, 1, 1))
        return *done;
    const QString root = NormalFolderPath(parser.positionalArguments().at(0));
    if (!ConfirmYesNoMesg(Msg::FormatQuestion, {root}))
        return Fail(kFailure, QStringLiteral("%1 was not formatted").arg(root));
    const FormatRequest request{!parser.isSet(full), parser.value(fileSystem),
                                parser.value(allocation)};
    ConsoleDriveJob job;
    FormatVolume(job, root, QString(), request);
    const VolumeFormat actual = ReadVolumeInfo(root);
    const int64_t allocationBytes = ParseAllocationUnit(request.allocationSize);
    CheckFormatResult(job, actual, request.fileSystem, allocationBytes);
    Print(QStringLiteral("%1: %2, clusters of %3 bytes")
              .arg(root, actual.fileSystem)
              .arg(actual.clusterSize));
    const bool ok = !actual.fileSystem.isEmpty() &&
                    FileSystemOK(request.fileSystem, actual.fileSystem) &&
                    ClusterSizeOK(allocationBytes, actual.clusterSize);
    return ok ? kSuccess : kFailure;
}

} // namespace talvo::cli
