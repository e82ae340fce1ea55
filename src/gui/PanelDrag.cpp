#include "gui/PanelDrag.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace talvo {

void PanelDrag::Press(const QMouseEvent* event) {
    fPressedAt = event->position().toPoint();
}

bool PanelDrag::Move(QWidget* panel, const QMouseEvent* event, const char* mimeType,
                     const QString& name) {
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - fPressedAt).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    auto* data = new QMimeData;
    data->setData(QLatin1String(mimeType), name.toUtf8());
    auto* drag = new QDrag(panel);
    drag->setMimeData(data);
    drag->exec(Qt::LinkAction);
    return true;
}

QString DraggedName(const QMimeData* data, const char* mimeType) {
    return QString::fromUtf8(data->data(QLatin1String(mimeType)));
}

} // namespace talvo
