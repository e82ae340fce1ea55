#pragma once
// The per-user program settings: held in memory for the whole run, read from
// {UserData}/TalvoCopy.ini at start and written back at the end.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>

namespace talvo {

class TOrvoIniFile;

// Written on the event-loop thread only. Workers read Debug and LogToDevice while they
// run, so those two are atomic.
struct ProgramSettings {
    QString OpenProjectDir;
    QString SaveProjectDir;
    QString AddFolderDir;
    QString LastSourceDir;
    QString LastTargetPlayer;
    int LastTargetStruct = -1;
    bool ShowUSBDetails = false;
    bool HideAbsentDrives = false;
    bool HideMasterDrives = true;
    int HashMethod = 3;
    // The memory, in MiB, that drives copying one project together keep for the source
    // chunks they share; 0: each drive reads the source itself. Off until a stick once
    // found Different under the fan-out bench is understood.
    int SourceReadWindowMB = 0;
    bool SoundNotifications = true;
    // The desktop program speaks the states the operator acts on (DriveStateAnnouncer).
    bool AnnounceDriveStates = false;
    // Read by the device monitor on the event loop; the settings window may change it.
    std::atomic<bool> MountArrivingDrives{true};
    std::atomic<int> Debug{0};
    std::atomic<bool> LogToDevice{true};

    QStringList ArchivedPlayers; // code=value lines
    QString LanguageName = QStringLiteral("English");
    QString ProjectExtension = QStringLiteral(".talvo");
    QString WebPage = QStringLiteral("https://talvocopy.example.org/");
};

ProgramSettings& Settings();
QString SettingsFilePath();
// The open settings file (geometry sections of windows are written into it); null
// before LoadProgramSettings and after ReleaseProgramSettings.
TOrvoIniFile* SettingsFile();

void LoadProgramSettings();
void SaveProgramSettings();
// Releases the settings file object, which writes it when anything changed.
void ReleaseProgramSettings();

// Chooses, stores and loads the language; an empty name picks the remembered or
// installed one, else English.
void SetLanguage(const QString& name);
QString SettingsSummary();
bool IsDebugMode();

QString OnOffText(bool value);
QString HashMethodName(int method);
// "n:ss" under an hour, else "h:nn:ss"; ".zzz" appended with milliseconds.
QString FormatElapsed(qint64 milliseconds, bool withMilliseconds);
QString ElapsedSuffix(const QDateTime& start);

} // namespace talvo
