/*
 * Lists destinations as a table. The list holds the removable volume roots mounted now, plus each
 * folder argument that exists and passes IsDestination, with duplicates dropped. Each row gathers
 * the drive's identity, volume facts, space, cluster size and, for removable drives, USB details.
 * PrintTable pads every column to its widest cell. A refused folder sets the exit code to failure,
 * but the remaining destinations are still listed.
 */
#include "cli/Commands.h"
#include "drives/DriveIdentity.h"
#include "drives/MountTable.h"
#include "drives/RemovableVolumes.h"
#include "drives/UsbDetails.h"
#include "drives/VolumeInfo.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"

#include <QFileInfo>

namespace talvo::cli {

namespace {

// Header row; each row DriveRow builds has exactly these ten cells, matching the widths PrintTable
// keeps per column.
const QStringList kColumns = {"Destination", "Kind", "File system", "Label",     "Serial",
                              "Size",        "Free", "Cluster",     "USB model", "USB serial"};

// With exact set, the raw byte count is shown, such as 1048576; otherwise the readable form from
// FormatSize.
QString SizeText(int64_t bytes, bool exact) {
    return exact ? QString::number(bytes) : FormatSize(bytes);
}

QStringList DriveRow(const QString& path, bool exactSizes) {
    const DriveIdentity identity = IdentifyDrive(path);
    const std::optional<VolumeFacts> volume = QueryVolume(path);
    const std::optional<DriveSpace> space = GetDriveSpace(path);
    // USB model and serial are looked up only for removable drives; every other kind leaves both
    // cells empty.
    const std::optional<UsbDetails> usb =
        identity.kind == DRIVE_REMOVABLE ? GetUSBDetails(path) : std::nullopt;
    // Any query that returns nothing leaves its cell empty instead of dropping the row; the serial
    // cell is also empty when the serial is zero.
    return {path,
            DriveTypeName(identity.kind),
            volume ? volume->fileSystem : QString(),
            volume ? volume->label : QString(),
            volume && volume->serial ? FormatVolumeSerial(volume->serial) : QString(),
            space ? SizeText(space->total, exactSizes) : QString(),
            space ? SizeText(space->free, exactSizes) : QString(),
            QString::number(GetClusterSize(path)),
            usb ? usb->model : QString(),
            usb ? usb->serial : QString()};
}

// Removable drives always get a panel; fixed and network places only as folders below
// their roots; discs, RAM disks and unknown places never.
bool IsDestination(const QString& path) {
    const TDriveKind kind = DriveKindOfPath(path);
    if (kind == DRIVE_REMOVABLE)
        return true;
    return (kind == DRIVE_FIXED || kind == DRIVE_REMOTE) && !IsRootFolder(path);
}

void PrintTable(const QList<QStringList>& rows) {
    // Widths start at zero and grow to the longest cell of each column, across the header and all
    // rows.
    QList<qsizetype> widths(kColumns.size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row.at(i).size());
    }
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << row.at(i).leftJustified(widths[i]);
        // Cells are joined by two blanks; trimming drops the padding after the last cell, so lines
        // have no trailing blanks.
        Print(cells.join(QStringLiteral("  ")).trimmed());
    }
}

} // namespace

int RunDrives(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lists the destinations the drive list shows: every removable volume mounted now,\n"
        "and the folders given, with kind, file system, label, serial, size, free space,\n"
        "cluster size and, for USB sticks, model and serial number.");
    parser.addPositionalArgument("folders", "Destination folders to list as well.", "[FOLDER...]");
    const QCommandLineOption bytes("bytes", "Print sizes in bytes.");
    parser.addOption(bytes);
    if (const auto done = ParseArguments(parser, arguments, 0, INT_MAX))
        return *done;
    // Removable roots come first, in the order returned; accepted folders follow in argument
    // order.
    QStringList destinations = RemovableVolumeRoots();
    int result = kSuccess;
    for (const QString& folder : parser.positionalArguments()) {
        // Existence is tested on the folder as typed, while the destination test and the duplicate
        // check use its normal form, so one volume typed two ways is listed once.
        const QString path = NormalFolderPath(folder);
        if (!QFileInfo(folder).isDir())
            result = Fail(kFailure, QStringLiteral("%1: no such folder").arg(folder));
        else if (!IsDestination(path))
            result = Fail(kFailure, QStringLiteral("%1: not a destination (%2)")
                                        .arg(folder, DriveTypeName(DriveKindOfPath(path))));
        else if (!destinations.contains(path))
            destinations << path;
    }
    // Also reached when every folder given was refused; the exit code then still reports that
    // failure.
    if (destinations.isEmpty()) {
        Print(QStringLiteral("No removable drives are mounted."));
        return result;
    }
    // The header goes in as the first row, so its titles count toward the column widths.
    QList<QStringList> rows{kColumns};
    for (const QString& path : destinations)
        rows << DriveRow(path, parser.isSet(bytes));
    PrintTable(rows);
    return result;
}

} // namespace talvo::cli
