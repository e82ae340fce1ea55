/*
 * Brings the engine up and down in a fixed order. Settings load before the log starts and the
 * language is chosen; at the end the log closes before the settings are saved and released.
 */
#include "app/ProgramLifecycle.h"

#include "app/NotificationSound.h"
#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "support/FolderMacros.h"
#include "support/Translation.h"

namespace talvo {

void StartEngine() {
    // This is set first because the settings file name, its options section and the log file name
    // are all built from the title.
    SetAppTitle(QStringLiteral("TalvoCopy"));
    SetTerminating(false);
    LoadProgramSettings();
    StartProgramLog();
    // An empty name picks the stored, the installed or the English language, using the settings
    // file loaded above.
    SetLanguage(QString());
    LoadPlayerProfiles();
}

void EndEngine() {
    SetTerminating(true);
    EndProgramLog();
    SaveProgramSettings();
    ReleaseProgramSettings();
    UnloadLanguage();
    CloseApplicationControlFile();
}

} // namespace talvo
