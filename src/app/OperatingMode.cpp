/*
 * Holds the process-wide station mode and its return to Standard, which also clears the reference
 * size.
 */
#include "app/OperatingMode.h"

#include "app/ProgramLog.h"
#include "support/ProgramEvents.h"

namespace talvo {

void StationMode::ReturnToStandard() {
    LogMessage(QStringLiteral("Standard Mode selected"));
    fMode = omStandard;
    fReferenceSize = 0;
    Q_EMIT Events().StandardModeChosen();
}

StationMode& ProgramMode() {
    static StationMode mode;
    return mode;
}

} // namespace talvo
