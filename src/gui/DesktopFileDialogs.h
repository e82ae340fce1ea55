#pragma once
// The desktop's file chooser for the engine's questions for a new file name.
#include "support/FileDialogs.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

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
    // A window-modal chooser that does not wait: the window goes on answering meanwhile.
    void PutSaveFileQuestion(const SaveFileQuestion& question, FileAnswerSlot answered) override;

private:
    QFileDialog* MakeSaveDialog(const SaveFileQuestion& question);

    QPointer<QWidget> fWindow;
};

} // namespace talvo
