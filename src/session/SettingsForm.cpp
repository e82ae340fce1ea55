/*
 * Moves the settings the operator may change between the program's live state and one SettingsForm
 * record. ReadSettingsForm gathers them from the settings store, the format limiter, the
 * application value and debug mode. ApplySettingsForm writes them back, bounding the numbers
 * first.
 */
#include "session/SettingsForm.h"

#include "app/FormatLimiter.h"
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "support/FolderMacros.h"

#include <QDir>
#include <algorithm>

namespace talvo {

QString ProperCaseName(const QString& name) {
    QString proper = name.toLower();
    for (qsizetype i = 0; i < proper.size(); ++i) {
        const QChar c = proper[i];
        if ((i == 0 || proper[i - 1] == u' ') && c >= u'a' && c <= u'z')
            proper[i] = QChar(c.unicode() - u'a' + u'A');
    }
    return proper;
}

QStringList AvailableLanguages(const QString& folder) {
    QStringList names;
    // completeBaseName drops only the last suffix, so a name with inner dots keeps them.
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.lng")}, QDir::Files))
        names << ProperCaseName(file.completeBaseName());
    // Names are sorted after casing, so the order follows the names as shown.
    std::sort(names.begin(), names.end());
    return names;
}

SettingsForm ReadSettingsForm() {
    const ProgramSettings& s = Settings();
    SettingsForm form;
    form.language = ReadApplicationValue(QStringLiteral("Language"));
    form.maxConcurrentFormats = FormatLimiter().MaxConcurrentActions();
    form.hashMethod = s.HashMethod;
    form.soundNotifications = s.SoundNotifications;
    form.announceDriveStates = s.AnnounceDriveStates;
    form.showUSBDetails = s.ShowUSBDetails;
    form.hideAbsentDrives = s.HideAbsentDrives;
    form.hideMasterDrives = s.HideMasterDrives;
    form.mountArrivingDrives = s.MountArrivingDrives;
    form.debug = IsDebugMode();
    form.logToDevice = s.LogToDevice;
    return form;
}

void ApplySettingsForm(const SettingsForm& form) {
    ProgramSettings& s = Settings();
    s.ShowUSBDetails = form.showUSBDetails;
    s.HideAbsentDrives = form.hideAbsentDrives;
    s.HideMasterDrives = form.hideMasterDrives;
    s.MountArrivingDrives = form.mountArrivingDrives;
    s.SoundNotifications = form.soundNotifications;
    s.AnnounceDriveStates = form.announceDriveStates;
    s.LogToDevice = form.logToDevice;
    // A value out of range is pulled to the nearest bound: a hash method of 7 is stored as 3, and
    // a limit of -1 becomes 0, which means no limit.
    s.HashMethod = std::clamp(form.hashMethod, 0, 3);
    FormatLimiter().SetMaxConcurrentActions(
        std::clamp(form.maxConcurrentFormats, 0, kMaxFormatLimit));
    s.Debug = form.debug ? 1 : 0;
    SetLanguage(form.language);
    LoadPlayerList(QString());
}

} // namespace talvo
