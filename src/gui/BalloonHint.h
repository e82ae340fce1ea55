#pragma once
// A balloon: a title over a text in a rounded frame whose pointer touches a point on the
// screen. It appears to the upper right of that point where the screen allows, fades in,
// hides itself after its display time or at a click, and never takes the focus.
#include <QWidget>

class QLabel;
class QPainterPath;
class QTimer;

namespace talvo {

class BalloonHint : public QWidget {
    Q_OBJECT
public:
    explicit BalloonHint(QWidget* parent = nullptr);

    // Shows the balloon with its pointer at target (screen coordinates) for timeoutMs.
    void ShowAt(const QPoint& target, const QString& title, const QString& text, bool withIcon,
                int timeoutMs);
    QString Title() const;
    QString Text() const;

Q_SIGNALS:
    // The balloon went away by itself: its time ran out or it was clicked.
    void Dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Place(const QPoint& target);
    QPainterPath Outline() const;
    void Dismiss();

    QLabel* fIcon;
    QLabel* fTitle;
    QLabel* fText;
    QTimer* fHideTimer;
    // Where the pointer leaves the frame, in the balloon's coordinates, and which way.
    QPoint fPointerTip;
    bool fPointerBelow = true;
};

} // namespace talvo
