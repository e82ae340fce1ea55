/*
 * Shows a frameless, tooltip-style balloon with an optional icon, a bold title and wrapped text,
 * pointing at a screen point. ShowAt fills the labels and calls Place, which sizes and positions
 * the window and cuts its shape with a mask; the window then fades in and a single-shot timer is
 * started. Outline draws the shape shared by the mask and paintEvent from fPointerBelow and
 * fPointerTip, which only Place sets, so Place must run before either. A click or the timer hides
 * the balloon and emits Dismissed.
 */
#include "gui/BalloonHint.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace talvo {

namespace {

constexpr int kTextWidth = 320;
constexpr int kPointerHeight = 12;
constexpr int kPointerWidth = 14;
constexpr int kPointerInset = 18;
constexpr int kCornerRadius = 7;
constexpr int kFadeMs = 200;

} // namespace

BalloonHint::BalloonHint(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("BalloonHint"));
    // Showing the balloon does not take focus from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    fIcon = new QLabel(this);
    fIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    fTitle = new QLabel(this);
    fTitle->setTextFormat(Qt::PlainText);
    QFont bold = fTitle->font();
    bold.setBold(true);
    fTitle->setFont(bold);
    fText = new QLabel(this);
    fText->setTextFormat(Qt::PlainText);
    fText->setWordWrap(true);
    fText->setMaximumWidth(kTextWidth);
    // Both labels get the tooltip text colour so they read on the ToolTipBase fill that paintEvent
    // draws.
    for (QLabel* label : {fTitle, fText}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
        label->setPalette(colours);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(fIcon, 0, 0, Qt::AlignTop);
    layout->addWidget(fTitle, 0, 1);
    layout->addWidget(fText, 1, 1);
    fHideTimer = new QTimer(this);
    fHideTimer->setSingleShot(true);
    connect(fHideTimer, &QTimer::timeout, this, &BalloonHint::Dismiss);
}

QString BalloonHint::Title() const {
    return fTitle->text();
}

QString BalloonHint::Text() const {
    return fText->text();
}

void BalloonHint::ShowAt(const QPoint& target, const QString& title, const QString& text,
                         bool withIcon, int timeoutMs) {
    fIcon->setVisible(withIcon);
    fTitle->setText(title);
    fTitle->setVisible(!title.isEmpty());
    fText->setText(text);
    Place(target);
    // Opacity is 0 before show, so the first frame is invisible. With no start value given, the
    // animation runs from that current 0 up to 1.
    setWindowOpacity(0.0);
    show();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeMs);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // Each ShowAt restarts the timer, replacing any earlier timeout; the time counts from show and
    // includes the fade.
    fHideTimer->start(timeoutMs);
}

// Above and to the right of the target; below where the screen's top would cut it off, and
// to the left where its right edge would.
void BalloonHint::Place(const QPoint& target) {
    const QScreen* screen = QGuiApplication::screenAt(target);
    const QRect area = screen ? screen->availableGeometry() : QRect(target, QSize(1, 1));
    // Activating the layout first makes sizeHint reflect the new texts and the labels just shown
    // or hidden.
    layout()->activate();
    const QSize body = sizeHint();
    // Pointer below means the balloon sits above the target. Example: target y 100, body height
    // 80, area top 0 gives 100 - 80 - 12 = 8, which is at least 0, so the balloon goes above.
    fPointerBelow = target.y() - body.height() - kPointerHeight >= area.top();
    // The pointer moves right when the body, starting 18 px left of the target, would pass the
    // area's right edge. On a 1920-wide area, right() is 1919. A body 300 wide at target x 1800
    // gives 1800 - 18 + 300 = 2082, so the pointer goes 18 px from the body's right.
    const bool pointerRight = target.x() - kPointerInset + body.width() > area.right();
    const int pointerX = pointerRight ? body.width() - kPointerInset : kPointerInset;
    // The margins reserve the pointer's strip below or above the body, keeping the labels out of
    // it.
    setContentsMargins(0, fPointerBelow ? 0 : kPointerHeight, 0,
                       fPointerBelow ? kPointerHeight : 0);
    resize(body.width(), body.height() + kPointerHeight);
    // The tip lies on the window's last row or its first. Moving by target minus tip puts the tip
    // pixel on the target.
    fPointerTip = QPoint(pointerX, fPointerBelow ? height() - 1 : 0);
    move(target - fPointerTip);
    // The shape is cut out of the window: a desktop without a compositor shows no
    // transparency, and the corners would be black.
    setMask(QRegion(Outline().toFillPolygon().toPolygon()));
}

QPainterPath BalloonHint::Outline() const {
    // Half-pixel insets keep the 1-px pen inside the window. On the pointer side the body stops
    // kPointerHeight short of the edge, leaving room for the triangle.
    const QRectF body = QRectF(rect()).adjusted(0.5, fPointerBelow ? 0.5 : kPointerHeight, -0.5,
                                                fPointerBelow ? -kPointerHeight : -0.5);
    QPainterPath outline;
    outline.addRoundedRect(body, kCornerRadius, kCornerRadius);
    const qreal edge = fPointerBelow ? body.bottom() : body.top();
    QPainterPath pointer;
    pointer.moveTo(fPointerTip.x() - kPointerWidth / 2.0, edge);
    // The tip vertex is placed at the centre of the tip pixel.
    pointer.lineTo(QPointF(fPointerTip) + QPointF(0.5, 0.5));
    pointer.lineTo(fPointerTip.x() + kPointerWidth / 2.0, edge);
    pointer.closeSubpath();
    // united merges the triangle into the rounded rectangle, so the border is one outline with no
    // line across the pointer's base.
    return outline.united(pointer);
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(Outline());
}

void BalloonHint::mousePressEvent(QMouseEvent*) {
    Dismiss();
}

void BalloonHint::Dismiss() {
    // Stopping the timer keeps a pending timeout from dismissing again, and emitting Dismissed
    // twice, after a click.
    fHideTimer->stop();
    hide();
    Q_EMIT Dismissed();
}

} // namespace talvo
