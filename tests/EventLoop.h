#pragma once
// Runs the event loop until a test holds or the time is up, as a program waits for what
// its threads and timers do.
#include <QEventLoop>
#include <QTimer>

namespace talvo::test {

template <typename Test> bool RunUntil(Test test, int limitMs = 2000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (test())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return test();
}

} // namespace talvo::test
