/*
 * Turns a project's drive initialisation into the set of states that a copy job runs through on
 * one destination. Every copy job copies and verifies. Testing, deleting folders, emptying or
 * formatting is added as the project asks, and formatting is adjusted to what the destination
 * allows.
 */
#include "copy/DriveCommands.h"

#include "project/TalvoProject.h"
#include "support/PathUtils.h"

namespace talvo {

CopyCommands CopyCommandsFor(const TTalvoProject& project, const QString& drive, TDriveKind kind,
                             bool isVolumeRoot) {
    CopyCommands result{{dsCopying, dsVerifying}, QString()};
    if (project.FTestDestinationDrive)
        result.commands.Include(dsTesting);
    switch (project.FInitializeDrive) {
    case DriveInitialization::DeleteFolders:
        result.commands.Include(dsDeletingDirs);
        break;
    case DriveInitialization::Empty:
        result.commands.Include(dsEmptying);
        break;
    case DriveInitialization::QuickFormat:
    case DriveInitialization::FullFormat:
        // Only a volume of its own can be formatted: a network drive, or a folder that is neither
        // a volume root nor a root folder, is emptied instead, with a note saying why. For
        // example, a full format asked for a non-root folder yields copying, verifying and
        // emptying.
        if (kind == DRIVE_REMOTE) {
            result.commands.Include(dsEmptying);
            result.note = drive + QStringLiteral(" is a network drive and cannot be formatted, "
                                                 "removing all folders and files instead.");
        } else if (isVolumeRoot || IsRootFolder(drive)) {
            result.commands.Include(dsFormatting);
        } else {
            result.commands.Include(dsEmptying);
            result.note = drive + QStringLiteral(" is not a root directory and cannot be "
                                                 "formatted, removing all folders and files "
                                                 "instead.");
        }
        break;
    case DriveInitialization::Keep:
        break;
    }
    return result;
}

TDriveStates VerifyCommandsFor(const TTalvoProject* project) {
    // A null project, as for a drive attached without one, gives no commands at all.
    if (!project || project->FDontVerifyOnAttach)
        return {};
    return {dsVerifying};
}

} // namespace talvo
