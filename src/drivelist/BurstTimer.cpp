#include "drivelist/BurstTimer.h"

namespace talvo {

// A single-shot timer calls the callback that the latest Open stored; opening again restarts the
// interval and replaces the callback.
WindowTimer::WindowTimer(int milliseconds) {
    fTimer.setSingleShot(true);
    fTimer.setInterval(milliseconds);
    QObject::connect(&fTimer, &QTimer::timeout, &fTimer, [this] { fOver(); });
}

void WindowTimer::Open(std::function<void()> over) {
    fOver = std::move(over);
    fTimer.start();
}

} // namespace talvo
