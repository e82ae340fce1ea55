/*
 * Keeps the main window's placement and splitter sizes in the window's settings section, and
 * clamps them to the current screen. Every read and write goes through SettingsFile(). When it
 * returns null, reads give the caller's default and writes are dropped. ReadWindowGeometry passes
 * the current geometry as each key's default, so a missing key leaves that value unchanged.
 */
#include "app/WindowGeometry.h"

#include "app/ProgramSettings.h"
#include "support/OrvoIniFile.h"

#include <algorithm>

namespace talvo {

namespace {

const QString kDisabledDrives = QStringLiteral("DisabledDrives");

// std::clamp with a range that may be empty on a tiny screen: the lower bound wins.
int Limit(int value, int low, int high) {
    // Example: Limit(50, 100, 80) gives min(50, 80) = 50, then max(100, 50) = 100.
    return std::max(low, std::min(value, high));
}

} // namespace

QRect ClampedWindowRect(const QRect& stored, const QSize& desktop) {
    // Example: on a 1920x1080 desktop, a stored left of 1800 becomes 1440 and a top of 900 becomes
    // 810. A stored width of 2560 becomes 1920.
    return QRect(Limit(stored.left(), 0, desktop.width() * 3 / 4),
                 Limit(stored.top(), 0, desktop.height() * 3 / 4),
                 std::min(stored.width(), desktop.width()),
                 std::min(stored.height(), desktop.height()));
}

int ProjectListWidth(int requested, int clientWidth) {
    // Example: a client width of 800 allows 100 to 400.
    return ClampedShare(requested, clientWidth, 1, 4, 8);
}

int LogAreaHeight(int requested, int headerHeight, int clientHeight, int menuPanelHeight) {
    // Example: a header height of 20 raises a request of 50 to 80.
    const int raised = std::max(requested, 4 * headerHeight);
    // Example: a client height of 700 with 50-pixel menu panels gives a room of 600, so the limits
    // are 60 to 540. The upper limit can pull the result back below four header heights.
    const int room = clientHeight - 2 * menuPanelHeight;
    return Limit(raised, room / 10, room * 9 / 10);
}

int ClampedShare(int requested, int total, int low, int high, int denominator) {
    // Integer division truncates: a total of 801 with 1/8 gives a lower bound of 100.
    return Limit(requested, total * low / denominator, total * high / denominator);
}

int ReadWindowValue(const QString& section, const QString& key, int def) {
    TOrvoIniFile* ini = SettingsFile();
    return ini ? ini->ReadInteger(section, key, def) : def;
}

void WriteWindowValue(const QString& section, const QString& key, int value) {
    if (TOrvoIniFile* ini = SettingsFile())
        ini->WriteInteger(section, key, value);
}

WindowGeometry ReadWindowGeometry(const QString& section, const WindowGeometry& current) {
    const auto read = [&](const char* key, int def) {
        return ReadWindowValue(section, QLatin1String(key), def);
    };
    WindowGeometry stored = current;
    stored.window =
        QRect(read("Left", current.window.left()), read("Top", current.window.top()),
              read("Width", current.window.width()), read("Height", current.window.height()));
    stored.projectListWidth = read("VSplitter", current.projectListWidth);
    stored.logHeight = read("HSplitter", current.logHeight);
    return stored;
}

// Writes the same six keys that ReadWindowGeometry reads.
void WriteWindowGeometry(const QString& section, const WindowGeometry& geometry) {
    const auto write = [&](const char* key, int value) {
        WriteWindowValue(section, QLatin1String(key), value);
    };
    write("Left", geometry.window.left());
    write("Top", geometry.window.top());
    write("Width", geometry.window.width());
    write("Height", geometry.window.height());
    write("VSplitter", geometry.projectListWidth);
    write("HSplitter", geometry.logHeight);
}

QString ReadDisabledDrives(const QString& section) {
    TOrvoIniFile* ini = SettingsFile();
    return ini ? ini->ReadString(section, kDisabledDrives, QString()) : QString();
}

void WriteDisabledDrives(const QString& section, const QString& drives) {
    if (TOrvoIniFile* ini = SettingsFile())
        ini->WriteString(section, kDisabledDrives, drives);
}

} // namespace talvo
