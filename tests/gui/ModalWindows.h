#pragma once
// The operator's part in a modal window: what they do in it once it is open, which is
// when the event loop next runs inside the window's own loop.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace talvo::test {

template <typename Window> void WhenOpen(const std::function<void(Window&)>& action) {
    QTimer::singleShot(0, [action] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()))
            action(*window);
    });
}

} // namespace talvo::test
