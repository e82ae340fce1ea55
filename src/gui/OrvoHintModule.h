#pragma once
// Balloon hints and the display time of tooltips. A balloon points at a control, or at a
// point on the screen, with a title and a text; a second request for the balloon already
// shown or pending changes nothing. Every tooltip stays long enough to be read. The program
// makes one module at start; it is the application's tooltip handler while it lives.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <memory>

class QWidget;

namespace talvo {

class BalloonHint;

class TOrvoHintModule : public QObject {
    Q_OBJECT
public:
    TOrvoHintModule();
    ~TOrvoHintModule() override;

    // position: a screen point to point at, (0, 0) for the sender itself. delayMs > 0 waits
    // before showing; timeoutMs <= 0 takes the display time from the text's length.
    void ShowBalloonHint(QWidget* sender, const QString& title, const QString& text,
                         const QPoint& position = {}, int delayMs = 0, int timeoutMs = 0);
    // Hides the balloon with this title and text if it shows, and shows it otherwise.
    void ToggleBalloonHint(QWidget* sender, const QString& title, const QString& text,
                           const QPoint& position = {}, int delayMs = 0, int timeoutMs = 0);
    void HideBalloonHint();
    // Whether a balloon shows, with this title and this text where they are not empty.
    bool HintShowing(const QString& title = {}, const QString& text = {}) const;
    // The display time of the balloon shown or pending, in milliseconds.
    int HintTimeout() const { return fHintTimeout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPendingBalloon();
    void Forget();

    std::unique_ptr<BalloonHint> fBalloon;
    QTimer fHintTimer;
    QPointer<QWidget> fHintControl;
    QPoint fHintPos;
    QString fHintTitle;
    QString fHintText;
    int fHintTimeout = 0;
};

// The program's hint module; none before it is made and after it is gone.
TOrvoHintModule* HintModule();

} // namespace talvo
