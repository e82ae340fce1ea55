/*
 * Holds the state of a single balloon: the control, screen point, title, text and display time of
 * the balloon shown or pending. Show and Toggle fill that state, then either show at once or start
 * a single-shot timer that ends in ShowPendingBalloon. HideBalloonHint and the balloon's own
 * Dismissed signal clear it through Forget. An application-wide event filter also takes over
 * widget tooltips to set how long they stay.
 */
#include "gui/OrvoHintModule.h"

#include "gui/BalloonHint.h"
#include "support/HintTimeouts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace talvo {

namespace {

// Set by the constructor and cleared by the destructor; HintModule returns it.
TOrvoHintModule* gHintModule = nullptr;

} // namespace

TOrvoHintModule::TOrvoHintModule() : fBalloon(std::make_unique<BalloonHint>()) {
    fHintTimer.setSingleShot(true);
    connect(&fHintTimer, &QTimer::timeout, this, &TOrvoHintModule::ShowPendingBalloon);
    // A balloon that went away by itself may be asked for again.
    connect(fBalloon.get(), &BalloonHint::Dismissed, this, &TOrvoHintModule::Forget);
    qApp->installEventFilter(this);
    gHintModule = this;
}

TOrvoHintModule::~TOrvoHintModule() {
    gHintModule = nullptr;
    qApp->removeEventFilter(this);
}

TOrvoHintModule* HintModule() {
    return gHintModule;
}

void TOrvoHintModule::ShowBalloonHint(QWidget* sender, const QString& title, const QString& text,
                                      const QPoint& position, int delayMs, int timeoutMs) {
    if (text.isEmpty())
        return HideBalloonHint();
    // A request matching the balloon shown or pending returns here, so neither the delay nor the
    // display restarts.
    if (title == fHintTitle && text == fHintText)
        return;
    HideBalloonHint();
    fHintControl = sender;
    fHintPos = position;
    fHintTitle = title;
    fHintText = text;
    // An explicit time wins; otherwise HintTimeoutShort derives it from the text.
    fHintTimeout = timeoutMs > 0 ? timeoutMs : HintTimeoutShort(text);
    if (delayMs > 0)
        fHintTimer.start(delayMs);
    else
        ShowPendingBalloon();
}

void TOrvoHintModule::ToggleBalloonHint(QWidget* sender, const QString& title, const QString& text,
                                        const QPoint& position, int delayMs, int timeoutMs) {
    if (HintShowing(title, text))
        return HideBalloonHint();
    // Clearing these stops ShowBalloonHint's same-request check from ignoring a balloon that is
    // pending but not yet visible.
    fHintTitle.clear();
    fHintText.clear();
    ShowBalloonHint(sender, title, text, position, delayMs, timeoutMs);
}

// A point on a window's screen gets the information icon; a control is pointed at plainly.
void TOrvoHintModule::ShowPendingBalloon() {
    fHintTimer.stop();
    // Only a point with a coordinate above zero counts, so (0,0) and points with both coordinates
    // at or below zero aim at the control's centre. If the control is gone (the QPointer is null)
    // and there is no point, nothing shows.
    const bool atPoint =
        (fHintPos.x() > 0 || fHintPos.y() > 0) && fHintControl && fHintControl->window() != nullptr;
    if (atPoint) {
        fBalloon->ShowAt(fHintPos, fHintTitle, fHintText, true, fHintTimeout);
        fHintPos = QPoint();
    } else if (fHintControl) {
        const QPoint centre = fHintControl->mapToGlobal(fHintControl->rect().center());
        fBalloon->ShowAt(centre, fHintTitle, fHintText, false, fHintTimeout);
    }
}

void TOrvoHintModule::HideBalloonHint() {
    fHintTimer.stop();
    fBalloon->hide();
    Forget();
}

void TOrvoHintModule::Forget() {
    fHintPos = QPoint();
    fHintTitle.clear();
    fHintText.clear();
    fHintTimeout = 0;
}

bool TOrvoHintModule::HintShowing(const QString& title, const QString& text) const {
    return fBalloon->isVisible() && (title.isEmpty() || title == fHintTitle) &&
           (text.isEmpty() || text == fHintText);
}

bool TOrvoHintModule::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event, so the default tooltip does not appear. Widgets without a
    // tooltip are left to normal handling.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString tip = widget->toolTip();
    if (tip.isEmpty())
        return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget, QRect(),
                       HintTimeoutLong(tip));
    return true;
}

} // namespace talvo
