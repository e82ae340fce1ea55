#include "gui/MenuToolButton.h"

#include <QStyle>

namespace talvo {

MenuToolButton::MenuToolButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
}

// The caption stays centred, so the arrow's room is added on both sides.
QSize MenuToolButton::sizeHint() const {
    const int arrow = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return QToolButton::sizeHint() + QSize(2 * arrow, 0);
}

QSize MenuToolButton::minimumSizeHint() const {
    return sizeHint();
}

} // namespace talvo
