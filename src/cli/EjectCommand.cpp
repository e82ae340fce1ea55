/*
 * Ejects one removable volume named on the command line, handing the work and its messages to a
 * console drive job.
 */
#include "cli/Commands.h"
#include "cli/ConsoleDriveJob.h"
#include "drives/DriveError.h"
#include "drives/EjectVolume.h"
#include "drives/MountTable.h"

namespace talvo::cli {

int RunEject(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Ejects the removable volume mounted at FOLDER: unmounts it (20 attempts, 500 ms\n"
        "apart, while it is in use), flushes it and powers the device off or ejects it.");
    parser.addPositionalArgument("folder", "Where the volume is mounted.", "FOLDER");
    if (const auto done = ParseArguments(parser, arguments, 1, 1))
        return *done;
    ConsoleDriveJob job;
    // The folder is normalized before it is passed to EjectVolume.
    const QString root = NormalFolderPath(parser.positionalArguments().at(0));
    try {
        // A false return means the volume stayed mounted without an exception; a thrown DriveError
        // is reported with its own message instead.
        if (EjectVolume(job, root))
            return kSuccess;
        return Fail(kFailure, QStringLiteral("%1 was not ejected: it is no removable volume, or "
                                             "it stayed in use")
                                  .arg(root));
    } catch (const DriveError& error) {
        return Fail(kFailure, error.Message());
    }
}

} // namespace talvo::cli
