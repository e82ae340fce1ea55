#include "session/ProjectScan.h"

#include "project/TalvoProject.h"

#include <QCoreApplication>
#include <QPointer>

namespace talvo {

namespace {

// The application object outlives every receiver, so the call can always be queued; the
// receiver is looked at only on the event-loop thread.
void PostToEventLoop(const QPointer<QObject>& receiver, std::function<void()> call) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver, call = std::move(call)] {
            if (receiver)
                call();
        },
        Qt::QueuedConnection);
}

} // namespace

ProjectScan::ProjectScan(std::unique_ptr<TTalvoProject> copy, QObject* receiver, Progress progress,
                         Ended ended)
    : fCopy(std::move(copy)) {
    fThread = std::thread([scanned = fCopy.get(), receiver = QPointer<QObject>(receiver),
                           progress = std::move(progress), ended = std::move(ended)] {
        scanned->ScanSourceList([&] {
            PostToEventLoop(receiver,
                            [progress, percent = scanned->PercentComplete] { progress(percent); });
        });
        PostToEventLoop(receiver, ended);
    });
}

ProjectScan::~ProjectScan() {
    if (fThread.joinable())
        fThread.join();
}

std::unique_ptr<TTalvoProject> ProjectScan::Result() {
    if (fThread.joinable())
        fThread.join();
    return std::move(fCopy);
}

} // namespace talvo
