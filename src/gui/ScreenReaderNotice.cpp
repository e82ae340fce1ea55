#include "gui/ScreenReaderNotice.h"

#include <QAccessibleWidget>

namespace talvo {

namespace {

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
}

// Each line appears anew, so that the same news twice is heard twice.
void ScreenReaderNotice::Announce(const QString& line) {
    hide();
    setText(line);
    setAccessibleName(line);
    show();
}

} // namespace talvo
