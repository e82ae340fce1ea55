#pragma once
// The desktop's file chooser for the engine's questions for a new file name.
#include "support/FileDialogs.h"

#include <QPointer>
#include <QWidget>

namespace talvo {

class DesktopFileDialogs : public FileDialogService {
public:
    // Installs itself as the engine's file dialog service for its lifetime.
    DesktopFileDialogs();
    ~DesktopFileDialogs() override;
    DesktopFileDialogs(const DesktopFileDialogs&) = delete;
    DesktopFileDialogs& operator=(const DesktopFileDialogs&) = delete;

    void SetParentWindow(QWidget* window) { fWindow = window; }
    QString AskSaveFileName(const QString& initialFolder, const QString& initialName,
                            const FileKind& kind) override;

private:
    QPointer<QWidget> fWindow;
};

} // namespace talvo
