#include "gui/ScreenReaderNotice.h"

#include <QAccessibleWidget>

namespace talvo {

namespace {

// A state change comes with a burst of other accessibility events (buttons enabled, the
// log growing, the focus moving); a screen reader that meets a flood of them drops what
// does not concern the focus. The notice appears once the burst has passed.
constexpr int kSettleMs = 700;

// Screen readers speak a notification when it appears.
QAccessibleInterface* NoticeAsNotification(const QString&, QObject* object) {
    auto* notice = qobject_cast<ScreenReaderNotice*>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

} // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QLabel(parent) {
    static const bool installed = (QAccessible::installFactory(NoticeAsNotification), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("ScreenReaderNotice"));
    setFixedSize(0, 0);
    hide();
    fSettle.setSingleShot(true);
    fSettle.setInterval(kSettleMs);
    connect(&fSettle, &QTimer::timeout, this, &ScreenReaderNotice::Appear);
}

// News that comes together is said together.
void ScreenReaderNotice::Announce(const QString& line) {
    fPending << line;
    if (!fSettle.isActive())
        fSettle.start();
}

// Each time anew, so that the same news twice is heard twice.
void ScreenReaderNotice::Appear() {
    const QString news = fPending.join(QStringLiteral("; "));
    fPending.clear();
    hide();
    setText(news);
    setAccessibleName(news);
    show();
}

} // namespace talvo
