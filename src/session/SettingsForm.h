#pragma once
// What the settings dialog shows and changes: the settings the operator may change while
// the program runs, read into one record and applied from it. The dialog only shows it.
#include <QString>
#include <QStringList>

namespace talvo {

struct SettingsForm {
    QString language;
    int maxConcurrentFormats = 0; // 0: no limit
    int hashMethod = 3;
    bool soundNotifications = true;
    bool announceDriveStates = false;
    bool showUSBDetails = false;
    bool hideAbsentDrives = false;
    bool hideMasterDrives = true;
    bool mountArrivingDrives = true;
    bool debug = false;
    bool logToDevice = true;
};

inline constexpr int kMaxFormatLimit = 20;

// The languages whose files lie in the folder, by name in proper case, sorted.
QStringList AvailableLanguages(const QString& folder);
// "CHINESE TRADITIONAL" -> "Chinese Traditional": lower case, then each ASCII letter at
// the start or after a space upper case.
QString ProperCaseName(const QString& name);

SettingsForm ReadSettingsForm();
// Stores every value, loads the language and renews the player list.
void ApplySettingsForm(const SettingsForm& form);

} // namespace talvo
