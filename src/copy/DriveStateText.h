#pragma once
// The words and explanations that show a drive's state: on screen in the user's language,
// in logs in the fallback language.
#include "copy/DriveState.h"
#include "project/OptionChoices.h"

#include <QString>

namespace talvo {

struct DriveStateText {
    QString word;        // "Complete"
    QString explanation; // "All files have been copied to drive /media/stick/..."
};

struct DriveStateContext {
    QString drive;
    TDriveStates commands; // a cancelled job shows "Cancelled" for some states
    // A full format has an explanation of its own.
    DriveInitialization initializeDrive = DriveInitialization::Keep;
    int maxDriveSize = 0; // in GiB, for the too-big state
};

// Empty texts for dsShuttingDown, which shows nothing.
DriveStateText StateText(TDriveState state, const DriveStateContext& context,
                         bool fallbackLanguage);

} // namespace talvo
