#pragma once
// A panel of the station's project list or drive list: a bar along its top shows that it
// has the keyboard focus, and it is dragged onto a panel of the other list (see PanelDrag)
// once the left button has moved the desktop's drag distance. The context-menu key (or the
// right button) offers the panel's actions, so the keyboard reaches all of them.
#include <QFrame>
#include <QPoint>

class QAction;
class QPainter;

namespace talvo {

class StationPanel : public QFrame {
    Q_OBJECT
public:
    // mimeType: what a drag of this panel carries its id as.
    StationPanel(const char* mimeType, QWidget* parent = nullptr);

    static constexpr int kFocusBarHeight = 3;
    // The id a drag of the panel carries; empty while the panel may not be dragged.
    virtual QString DragId() const = 0;

protected:
    // What the context menu offers: the panel's actions; panels leave out those that only
    // open another menu.
    virtual QList<QAction*> MenuActions() const;
    // Panels that draw more draw the bar last, over the rest.
    void PaintFocusBar(QPainter& painter) const;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const char* fMimeType;
    QPoint fPressedAt;
};

} // namespace talvo
