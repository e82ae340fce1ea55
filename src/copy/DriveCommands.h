#pragma once
// The commands of a copy job on one destination: what the project's initialisation asks
// for, turned into what the destination allows (a folder or a network drive is emptied,
// never formatted).
#include "copy/DriveState.h"
#include "drives/DriveKind.h"

#include <QString>

namespace talvo {

class TTalvoProject;

struct CopyCommands {
    TDriveStates commands;
    QString note; // a device-log line saying why a format became emptying; may be empty
};

// drive: the destination with a trailing delimiter; isVolumeRoot: it is where a volume
// of its own is mounted.
CopyCommands CopyCommandsFor(const TTalvoProject& project, const QString& drive, TDriveKind kind,
                             bool isVolumeRoot);
// The commands of a verification on attach: none when the project asks not to verify.
TDriveStates VerifyCommandsFor(const TTalvoProject* project);

} // namespace talvo
