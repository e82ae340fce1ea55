/*
 * Sends the launcher-entry Update signal on the session bus with the progress as a fraction and
 * whether it shows.
 */
#include "gui/TaskbarProgress.h"

#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>

namespace talvo {

TaskbarProgress::TaskbarProgress(const QDBusConnection& bus, const QString& desktopEntry)
    : fBus(bus), fApplication(QStringLiteral("application://") + desktopEntry) {}

void TaskbarProgress::Show(int64_t count, int64_t total) {
    // count is clamped into 0..total first: 250 of 1000 gives 25, 1200 of 1000 gives 100, and a
    // total of 0 gives -1 (hidden).
    const int percent = total > 0 ? int(std::clamp<int64_t>(count, 0, total) * 100 / total) : -1;
    if (percent == fShownPercent || !fBus.isConnected())
        return;
    fShownPercent = percent;
    QDBusMessage update = QDBusMessage::createSignal(
        QStringLiteral("/com/talvocopy/launcher"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << fApplication
           << QVariantMap{{QStringLiteral("progress"), percent < 0 ? 0.0 : percent / 100.0},
                          {QStringLiteral("progress-visible"), percent >= 0}};
    fBus.send(update);
}

} // namespace talvo
