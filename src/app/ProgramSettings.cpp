/*
 * Holds the process-wide settings object and the INI file it is loaded from and saved to.
 * LoadProgramSettings opens the file and copies each key into Settings(), SaveProgramSettings
 * writes them back, and ReleaseProgramSettings drops the file object. The limit on concurrent
 * formats is kept in FormatLimiter, not in Settings(), and passes through it on load and save. The
 * language choice reads the same file. Small helpers turn settings and durations into text.
 */
#include "app/ProgramSettings.h"

#include "app/FormatLimiter.h"
#include "support/FolderMacros.h"
#include "support/OrvoIniFile.h"
#include "support/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace talvo {

namespace {

const QString kArchivedPlayers = QStringLiteral("ArchivedPlayers");
const QString kProgramOptions = QStringLiteral("ProgramOptions");
const QString kLanguage = QStringLiteral("Language");

// This is the single owner of the INI file object; SettingsFile() hands out a pointer to it
// without ownership.
std::unique_ptr<TOrvoIniFile>& SettingsSlot() {
    static std::unique_ptr<TOrvoIniFile> file;
    return file;
}

// The section name is built from the application title, so the title must be set before the
// settings are loaded or saved.
QString OptionsSection() {
    return AppTitle() + QStringLiteral(" Options");
}

// Linux has no "C:\": the home folder is where an operator expects to start browsing.
QString DefaultFolder() {
    return QDir::homePath() + u'/';
}

// The key for this dialog is read first, then the shared ProjectDir key, then the home folder.
// With OpenProjectDir unset and ProjectDir=/data, the result is /data.
QString ReadProjectDir(const TOrvoIniFile& ini, const QString& key) {
    const QString value = ini.ReadString(OptionsSection(), key, QString());
    if (!value.isEmpty())
        return value;
    return ini.ReadString(OptionsSection(), QStringLiteral("ProjectDir"), DefaultFolder());
}

QString LanguageFile(const QString& name) {
    return ProgFilesDir() + u'/' + name + QStringLiteral(".lng");
}

// Turns three stored names into the names passed to LanguageFile; any other name, including an
// empty one, comes back unchanged.
QString InstalledLanguage() {
    const QString name = ReadApplicationValue(kLanguage);
    if (name == QLatin1String("French"))
        return QStringLiteral("Français");
    if (name == QLatin1String("Spanish"))
        return QStringLiteral("Española");
    if (name == QLatin1String("ChineseSimplified"))
        return QStringLiteral("简体中文");
    return name;
}

// A stored or installed name is used only when its .lng file exists in the program folder, so a
// language whose file is gone falls back to English.
QString ChooseLanguage() {
    const QString stored = SettingsFile()
                               ? SettingsFile()->ReadString(kProgramOptions, kLanguage, QString())
                               : QString();
    if (!stored.isEmpty() && QFileInfo::exists(LanguageFile(stored)))
        return stored;
    const QString installed = InstalledLanguage();
    if (!installed.isEmpty() && QFileInfo::exists(LanguageFile(installed)))
        return installed;
    return QStringLiteral("English");
}

} // namespace

ProgramSettings& Settings() {
    static ProgramSettings settings;
    return settings;
}

QString SettingsFilePath() {
    return UserDataDir() + u'/' + AppTitle() + QStringLiteral(".ini");
}

TOrvoIniFile* SettingsFile() {
    return SettingsSlot().get();
}

void LoadProgramSettings() {
    // The old object is released before a new one opens the same path, so the two never hold the
    // file at once.
    SettingsSlot().reset();
    // The folder may not exist yet on a first run, and the INI file is created inside it.
    QDir().mkpath(UserDataDir());
    SettingsSlot() = std::make_unique<TOrvoIniFile>(SettingsFilePath());
    const TOrvoIniFile& ini = *SettingsSlot();
    const QString section = OptionsSection();
    ProgramSettings& s = Settings();
    s.OpenProjectDir = ReadProjectDir(ini, QStringLiteral("OpenProjectDir"));
    s.SaveProjectDir = ReadProjectDir(ini, QStringLiteral("SaveProjectDir"));
    s.AddFolderDir = ini.ReadString(section, QStringLiteral("AddFolderDir"), DefaultFolder());
    s.LastSourceDir = ini.ReadString(section, QStringLiteral("LastSourceDir"), DefaultFolder());
    s.LastTargetPlayer = ini.ReadString(section, QStringLiteral("LastTargetPlayer"), QString());
    // When the key is absent the value is -1, the same as the struct's default.
    s.LastTargetStruct = ini.ReadInteger(section, QStringLiteral("LastTargetStruct"), -1);
    s.ShowUSBDetails = ini.ReadBool(section, QStringLiteral("ShowUSBDetails"), false);
    s.HideAbsentDrives = ini.ReadBool(section, QStringLiteral("HideAbsentDrives"), false);
    s.HideMasterDrives = ini.ReadBool(section, QStringLiteral("HideMasterDrives"), true);
    s.HashMethod = ini.ReadInteger(section, QStringLiteral("HashMethod"), 3);
    // 0 turns the sharing off; any other value is at least one chunk.
    const int window = ini.ReadInteger(section, QStringLiteral("SourceReadWindowMB"), 0);
    // A positive value is clamped into 4..4096: 2 becomes 4 and 10000 becomes 4096. A value of 0
    // or below turns the sharing off.
    s.SourceReadWindowMB = window <= 0 ? 0 : std::clamp(window, 4, 4096);
    s.SoundNotifications = ini.ReadBool(section, QStringLiteral("SoundNotifications"), true);
    s.AnnounceDriveStates = ini.ReadBool(section, QStringLiteral("AnnounceDriveStates"), false);
    s.MountArrivingDrives = ini.ReadBool(section, QStringLiteral("MountArrivingDrives"), true);
    // The value goes straight into the limiter, whose lock the format workers use; it defaults to
    // 2 concurrent formats.
    FormatLimiter().SetMaxConcurrentActions(
        ini.ReadInteger(section, QStringLiteral("MaxConcurrentFormats"), 2));
    s.Debug = ini.ReadInteger(section, QStringLiteral("Debug"), 0);
    s.LogToDevice = ini.ReadBool(section, QStringLiteral("LogToDevice"), true);
    s.ArchivedPlayers = ini.ReadSectionValues(kArchivedPlayers);
}

// There is nothing to write when the file was never loaded or has already been released.
void SaveProgramSettings() {
    TOrvoIniFile* ini = SettingsFile();
    if (!ini)
        return;
    const QString section = OptionsSection();
    const ProgramSettings& s = Settings();
    ini->WriteString(section, QStringLiteral("OpenProjectDir"), s.OpenProjectDir);
    ini->WriteString(section, QStringLiteral("SaveProjectDir"), s.SaveProjectDir);
    ini->WriteString(section, QStringLiteral("AddFolderDir"), s.AddFolderDir);
    ini->WriteString(section, QStringLiteral("LastSourceDir"), s.LastSourceDir);
    ini->WriteString(section, QStringLiteral("LastTargetPlayer"), s.LastTargetPlayer);
    ini->WriteInteger(section, QStringLiteral("LastTargetStruct"), s.LastTargetStruct);
    ini->WriteBool(section, QStringLiteral("ShowUSBDetails"), s.ShowUSBDetails);
    ini->WriteBool(section, QStringLiteral("HideAbsentDrives"), s.HideAbsentDrives);
    ini->WriteBool(section, QStringLiteral("HideMasterDrives"), s.HideMasterDrives);
    ini->WriteInteger(section, QStringLiteral("HashMethod"), s.HashMethod);
    ini->WriteInteger(section, QStringLiteral("SourceReadWindowMB"), s.SourceReadWindowMB);
    ini->WriteBool(section, QStringLiteral("SoundNotifications"), s.SoundNotifications);
    ini->WriteBool(section, QStringLiteral("AnnounceDriveStates"), s.AnnounceDriveStates);
    ini->WriteBool(section, QStringLiteral("MountArrivingDrives"), s.MountArrivingDrives);
    // The value is read back from the limiter, so a change made while the program runs is saved.
    ini->WriteInteger(section, QStringLiteral("MaxConcurrentFormats"),
                      FormatLimiter().MaxConcurrentActions());
    ini->WriteInteger(section, QStringLiteral("Debug"), s.Debug);
    ini->WriteBool(section, QStringLiteral("LogToDevice"), s.LogToDevice);
    ini->WriteSection(kArchivedPlayers, s.ArchivedPlayers);
}

void ReleaseProgramSettings() {
    SettingsSlot().reset();
}

// Only an explicitly requested name is written into the settings file. An automatically chosen one
// is not, so the choice is made again on the next start.
void SetLanguage(const QString& requested) {
    QString name = requested;
    if (name.isEmpty())
        name = ChooseLanguage();
    else if (SettingsFile())
        SettingsFile()->WriteString(kProgramOptions, kLanguage, name);
    // The application value is written in both cases; InstalledLanguage reads it back on a later
    // start.
    WriteApplicationValue(kLanguage, name);
    ForgetApplicationFileChanges();
    Settings().LanguageName = name;
    LoadLanguage(LanguageFile(name), LanguageFile(QStringLiteral("English")));
}

// Joins "label: value" pairs with "; ", for example "Language: English; Max Concurrent Formats: 2;
// ...". The limit comes from the limiter, not from Settings().
QString SettingsSummary() {
    const ProgramSettings& s = Settings();
    const QStringList parts = {
        QStringLiteral("Language: ") + s.LanguageName,
        QStringLiteral("Max Concurrent Formats: ") +
            QString::number(FormatLimiter().MaxConcurrentActions()),
        QStringLiteral("Hash Method: ") + HashMethodName(s.HashMethod),
        QStringLiteral("Sound Notifications: ") + OnOffText(s.SoundNotifications),
        QStringLiteral("Announce Drive States: ") + OnOffText(s.AnnounceDriveStates),
        QStringLiteral("Show USB Details: ") + OnOffText(s.ShowUSBDetails),
        QStringLiteral("Hide Absent Drives: ") + OnOffText(s.HideAbsentDrives),
        QStringLiteral("Hide Master Drives: ") + OnOffText(s.HideMasterDrives),
        QStringLiteral("Mount Arriving Drives: ") + OnOffText(s.MountArrivingDrives),
        QStringLiteral("Debug Mode: ") + QString::number(s.Debug),
        QStringLiteral("Log To Device: ") + OnOffText(s.LogToDevice),
    };
    return parts.join(QStringLiteral("; "));
}

// Any positive Debug level counts; Debug is atomic, so workers may call this while they run.
bool IsDebugMode() {
    return Settings().Debug > 0;
}

QString OnOffText(bool value) {
    return value ? QStringLiteral("On") : QStringLiteral("Off");
}

QString HashMethodName(int method) {
    static const char* const names[] = {"32-bit Hash", "64-bit Hash", "128-bit Hash",
                                        "128-bit MD5"};
    return method >= 0 && method < 4 ? QString::fromLatin1(names[method]) : QString();
}

// A negative time is clamped to 0, giving "0:00". For example, 75,000 ms gives "1:15" and
// 3,725,042 ms with milliseconds gives "1:02:05.042".
QString FormatElapsed(qint64 milliseconds, bool withMilliseconds) {
    const qint64 ms = milliseconds < 0 ? 0 : milliseconds;
    const qint64 totalSeconds = ms / 1000;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    // The hour field is the hour of the day: it starts again at 0 after 24 hours.
    const qint64 hours = totalSeconds / 3600 % 24;
    // Below 3,600,000 ms the minutes are not wrapped, so 59:59 is the largest short form. At 25
    // hours (90,000,000 ms) the text is "1:00:00".
    QString text =
        ms < 3600 * 1000
            ? QStringLiteral("%1:%2").arg(totalSeconds / 60).arg(seconds, 2, 10, QLatin1Char('0'))
            : QStringLiteral("%1:%2:%3")
                  .arg(hours)
                  .arg(minutes, 2, 10, QLatin1Char('0'))
                  .arg(seconds, 2, 10, QLatin1Char('0'));
    if (withMilliseconds)
        text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

// Measured against the current local time; 75 seconds after start gives " in 1:15.000 seconds". A
// start in the future gives "0:00.000", because negative times are clamped.
QString ElapsedSuffix(const QDateTime& start) {
    return QStringLiteral(" in ") +
           FormatElapsed(start.msecsTo(QDateTime::currentDateTime()), true) +
           QStringLiteral(" seconds");
}

} // namespace talvo
