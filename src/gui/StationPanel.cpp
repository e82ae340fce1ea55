/*
 * Holds the behaviour that station panels share. A focus bar is painted over the frame, a link
 * drag carries DragId under the panel's MIME type, and a context menu is built from MenuActions.
 * Focus changes call update, so the bar appears and disappears at once.
 */
#include "gui/StationPanel.h"

#include <QAccessibleWidget>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace talvo {

namespace {

// Screen readers present a panel as a group of its controls, named after what it shows.
QAccessibleInterface* PanelAsGroup(const QString&, QObject* object) {
    auto* panel = qobject_cast<StationPanel*>(object);
    // Returning null for any other object leaves it to Qt's other accessibility factories.
    return panel ? new QAccessibleWidget(panel, QAccessible::Grouping) : nullptr;
}

} // namespace

StationPanel::StationPanel(const char* mimeType, QWidget* parent)
    : QFrame(parent), fMimeType(mimeType) {
    // The static initialiser installs the factory once per process, when the first panel is made;
    // later panels skip it.
    static const bool grouped = (QAccessible::installFactory(PanelAsGroup), true);
    Q_UNUSED(grouped);
}

void StationPanel::PaintFocusBar(QPainter& painter) const {
    if (hasFocus())
        painter.fillRect(0, 0, width(), kFocusBarHeight, palette().color(QPalette::Highlight));
}

void StationPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    PaintFocusBar(painter);
}

void StationPanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void StationPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void StationPanel::mousePressEvent(QMouseEvent* event) {
    // The press point is where mouseMoveEvent measures the drag distance from.
    fPressedAt = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void StationPanel::mouseMoveEvent(QMouseEvent* event) {
    const QString name = DragId();
    // A drag needs an id, the left button held, and a move of at least startDragDistance in
    // Manhattan length. With a distance of 10, a move of 6 right and 5 down (11) starts a drag,
    // and 6 and 3 (9) does not.
    if (name.isEmpty() || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - fPressedAt).manhattanLength() <
            QApplication::startDragDistance())
        return QFrame::mouseMoveEvent(event);
    auto* data = new QMimeData;
    data->setData(QLatin1String(fMimeType), name.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // exec blocks until the drop ends. Only a link is offered, so a target cannot take the drag as
    // a move or copy.
    drag->exec(Qt::LinkAction);
}

QList<QAction*> StationPanel::MenuActions() const {
    return actions();
}

void StationPanel::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Hidden or disabled actions are left out, not shown greyed.
    for (QAction* action : MenuActions())
        if (action->isVisible() && action->isEnabled())
            menu->addAction(action);
    // From the keyboard the menu opens over the panel, where the focus is.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(8, kFocusBarHeight + 8));
    // popup does not block, and WA_DeleteOnClose frees the menu once it closes.
    menu->popup(at);
    event->accept();
}

} // namespace talvo
