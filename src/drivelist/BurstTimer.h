#pragma once
// The window in which drive state changes gather into one announcement. The program's
// window is a timer of the event loop; a test closes its window by hand.
#include <QTimer>
#include <functional>

namespace talvo {

class BurstTimer {
public:
    virtual ~BurstTimer() = default;
    // Opens a window; over is called on the event-loop thread when it has closed.
    virtual void Open(std::function<void()> over) = 0;
};

class WindowTimer final : public BurstTimer {
public:
    explicit WindowTimer(int milliseconds);
    void Open(std::function<void()> over) override;

private:
    QTimer fTimer;
    std::function<void()> fOver;
};

} // namespace talvo
