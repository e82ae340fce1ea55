#pragma once
// The drives' summed progress on the program's taskbar entry: the launcher-entry signal
// that docks and panels of Linux desktops show as a bar on the program's icon. Nothing is
// sent without a session bus.
#include <QDBusConnection>
#include <QString>
#include <cstdint>

namespace talvo {

class TaskbarProgress {
public:
    explicit TaskbarProgress(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             const QString& desktopEntry = QStringLiteral("talvocopy.desktop"));

    // Shown at count / total; hidden when there is no total. Sent only when what shows
    // changes, however often the workers report.
    void Show(int64_t count, int64_t total);

private:
    QDBusConnection fBus;
    QString fApplication;
    int fShownPercent = -1; // -1: hidden
};

} // namespace talvo
