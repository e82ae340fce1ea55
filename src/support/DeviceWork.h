#pragma once
// Work that waits on devices (a volume probe, an unmount, a call to the disk service) runs
// off the event loop, so that the window answers while a stick is slow. Its result comes
// back on the thread of `receiver` through `done`, or not at all once `receiver` is gone.
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <type_traits>
#include <utility>

namespace talvo {

// Threads that mostly wait: as many as there may be drives at once, not as many as cores.
QThreadPool& DeviceWorkPool();

template <typename Work, typename Done> void RunDeviceWork(QObject* receiver, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    auto* watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(&DeviceWorkPool(), std::move(work)));
}

} // namespace talvo
