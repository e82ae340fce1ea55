/*
 * Holds the installed dialog service in an atomic pointer, so any thread can load it without a
 * lock. With no service installed, every question gets the empty answer that means cancel.
 */
#include "support/FileDialogs.h"

#include "support/AnswerDelivery.h"

#include <atomic>

namespace talvo {

namespace {

std::atomic<FileDialogService*> g_service{nullptr};

} // namespace

void SetFileDialogService(FileDialogService* service) {
    g_service.store(service);
}

QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                        const FileKind& kind) {
    FileDialogService* service = g_service.load();
    return service ? service->AskSaveFileName(initialFolder, initialName, kind) : QString();
}

void AskSaveFileNameLater(QObject* receiver, const SaveFileQuestion& question,
                          FileAnswerSlot answered) {
    const auto deliver = DeliverTo<QString>(receiver, std::move(answered));
    FileDialogService* service = g_service.load();
    if (service)
        service->PutSaveFileQuestion(question, deliver);
    else
        deliver(QString());
}

} // namespace talvo
