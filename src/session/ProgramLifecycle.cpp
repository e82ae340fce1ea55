#include "session/ProgramLifecycle.h"

#include "app/MemoryAllocator.h"
#include "app/NotificationSound.h"
#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "support/FolderMacros.h"
#include "support/Translation.h"

#include <QFile>

namespace talvo {

namespace {

// Without TZ the C library checks /etc/localtime again for every local time it gives, and
// every log line carries one: naming the file once lets it read the zone once.
void FixTimeZoneSource() {
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace

void StartEngine() {
    TuneMemoryAllocator();
    FixTimeZoneSource();
    SetAppTitle(QStringLiteral("TalvoCopy"));
    SetTerminating(false);
    LoadProgramSettings();
    StartProgramLog();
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
