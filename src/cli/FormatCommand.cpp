/*
 * Formats a mounted removable volume after a confirmation, then reads back what the volume became
 * and compares it with the request. FormatVolume does the work through a console job. The volume
 * is then looked for at the folder it was mounted on again, and its file system and cluster size
 * are read, printed and checked. Exit 0 only when a file system could be read and both it and the
 * cluster size pass their checks against the request.
 */
#include "cli/Commands.h"
#include "cli/ConsoleDriveJob.h"
#include "drives/DriveIdentity.h"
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
        "first (--yes answers). Exit 0 when the volume has what was asked for. A user who\n"
        "is not root formats through UDisks2 (polkit may ask for a password); the volume\n"
        "keeps its label and serial, so it comes back at the same folder.");
    parser.addPositionalArgument("folder", "Where the volume is mounted.", "FOLDER");
    const QCommandLineOption fileSystem("fs", "FAT, FAT32, exFAT or NTFS (default: keep).", "name");
    const QCommandLineOption allocation("allocation", "Allocation unit: 4096, 32K, 1M...", "size");
    const QCommandLineOption full("full", "Full format: every block is written or checked.");
    parser.addOptions({fileSystem, allocation, full});
    if (const auto done = ParseArguments(parser, arguments, 1, 1))
        return *done;
    const QString root = NormalFolderPath(parser.positionalArguments().at(0));
    // A refusal ends here with failure, before the volume is touched.
    if (!ConfirmYesNoMesg(Msg::FormatQuestion, {root}))
        return Fail(kFailure, QStringLiteral("%1 was not formatted").arg(root));
    // The first field is true, meaning a quick format, unless --full was given; an unset --fs or
    // --allocation passes as an empty string.
    const FormatRequest request{!parser.isSet(full), parser.value(fileSystem),
                                parser.value(allocation)};
    ConsoleDriveJob job;
    QString mountedOn;
    // The return value is not tested here; what counts is what the volume holds afterwards, read
    // below.
    FormatVolume(job, root, QString(), request, &mountedOn);
    // UDisks2 mounts by label: one the new file system takes otherwise gives another folder.
    const QString volume = mountedOn.isEmpty() ? root : mountedOn;
    if (!IsVolumeRoot(volume))
        return Fail(kFailure, QStringLiteral("%1 is not mounted after the format").arg(volume));
    const VolumeFormat actual = ReadVolumeInfo(volume);
    const int64_t allocationBytes = ParseAllocationUnit(request.allocationSize);
    // This call reports through the job; the exit code comes from the test below, not from this
    // call.
    CheckFormatResult(job, actual, request.fileSystem, allocationBytes);
    Print(QStringLiteral("%1: %2, clusters of %3 bytes")
              .arg(volume, actual.fileSystem)
              .arg(actual.clusterSize));
    // An empty file system means nothing could be read, and that fails even when no file system
    // was requested.
    const bool ok = !actual.fileSystem.isEmpty() &&
                    FileSystemOK(request.fileSystem, actual.fileSystem) &&
                    ClusterSizeOK(allocationBytes, actual.clusterSize);
    return ok ? kSuccess : kFailure;
}

} // namespace talvo::cli
