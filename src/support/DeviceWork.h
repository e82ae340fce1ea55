#pragma once
// Work that waits on devices (a volume probe, an unmount, a call to the disk service) runs
// off the event loop, so that the window answers while a stick is slow. Its result comes
// back on the event-loop thread through `done`, or not at all once `receiver` (an object
// of that thread) is gone.
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <utility>

namespace talvo {

// Threads that mostly wait: as many as there may be drives at once, not as many as cores.
QThreadPool& DeviceWorkPool();

template <typename Work, typename Done>
void RunDeviceWork(QObject* receiver, Work work, Done done) {
    DeviceWorkPool().start([receiver = QPointer<QObject>(receiver), work = std::move(work),
                            done = std::move(done)]() mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [receiver = std::move(receiver), done = std::move(done), result = work()] {
                if (receiver)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace talvo
