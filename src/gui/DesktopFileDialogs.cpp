/*
 * Answers the engine's requests for a file name to save under with a Qt save dialog parented to
 * the main window. AskSaveFileName runs the dialog modally and returns an empty string on cancel.
 * PutSaveFileQuestion opens the dialog and, when it finishes, hands the chosen path or an empty
 * string to the callback.
 */
#include "gui/DesktopFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <memory>

namespace talvo {

DesktopFileDialogs::DesktopFileDialogs() {
    SetFileDialogService(this);
}

DesktopFileDialogs::~DesktopFileDialogs() {
    SetFileDialogService(nullptr);
}

QFileDialog* DesktopFileDialogs::MakeSaveDialog(const SaveFileQuestion& question) {
    auto* dialog = new QFileDialog(fWindow, QString(),
                                   QDir(question.initialFolder).filePath(question.initialName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const FileKind& kind = question.kind;
    if (!kind.suffix.isEmpty()) {
        // A kind with suffix txt and description Text gives the filter "Text (*.txt)", and a name
        // typed without a suffix gets txt appended.
        dialog->setNameFilter(kind.description + QStringLiteral(" (*.") + kind.suffix + u')');
        dialog->setDefaultSuffix(kind.suffix);
    }
    return dialog;
}

QString DesktopFileDialogs::AskSaveFileName(const QString& initialFolder,
                                            const QString& initialName, const FileKind& kind) {
    const std::unique_ptr<QFileDialog> dialog(MakeSaveDialog({initialFolder, initialName, kind}));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}

void DesktopFileDialogs::PutSaveFileQuestion(const SaveFileQuestion& question,
                                             FileAnswerSlot answered) {
    QFileDialog* dialog = MakeSaveDialog(question);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered](int result) {
        answered(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
        // deleteLater, because the dialog is still emitting finished while this runs.
        dialog->deleteLater();
    });
    dialog->open();
}

} // namespace talvo
