#pragma once
// A tool button that opens its menu at once and shows its caption beside the menu's arrow:
// the style draws the arrow in the button's corner without leaving room for it, so long
// captions (as in German) ran into it.
#include <QToolButton>

namespace talvo {

class MenuToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit MenuToolButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace talvo
