/*
 * Reads the id a panel drag carries under a given MIME type.
 */
#include "gui/PanelDrag.h"

#include <QMimeData>

namespace talvo {

QString DraggedId(const QMimeData* data, const char* mimeType) {
    return QString::fromUtf8(data->data(QLatin1String(mimeType)));
}

} // namespace talvo
