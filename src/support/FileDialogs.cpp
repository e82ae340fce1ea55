#include "support/FileDialogs.h"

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

} // namespace talvo
