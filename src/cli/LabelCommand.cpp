/*
 * Sets or clears the label of a mounted removable volume; SetVolumeLabel does the work and the
 * reporting through a console job, and its result alone decides the exit code.
 */
#include "cli/Commands.h"
#include "cli/ConsoleDriveJob.h"
#include "drives/MountTable.h"
#include "drives/VolumeLabel.h"

namespace talvo::cli {

int RunLabel(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Gives the removable volume mounted at FOLDER a label, cleaned for its file system\n"
        "(FAT: 11 characters, others 32). An empty LABEL removes the label. A user who\n"
        "is not root labels through UDisks2, which mounts the volume again at a folder\n"
        "named after the new label; the output says where.");
    parser.addPositionalArgument("folder", "Where the volume is mounted.", "FOLDER");
    parser.addPositionalArgument("label", "The new label.", "LABEL");
    if (const auto done = ParseArguments(parser, arguments, 2, 2))
        return *done;
    ConsoleDriveJob job;
    const QString root = NormalFolderPath(parser.positionalArguments().at(0));
    // The label is passed on exactly as typed, including an empty one.
    return SetVolumeLabel(job, root, parser.positionalArguments().at(1)) ? kSuccess : kFailure;
}

} // namespace talvo::cli
