#include "gui/DesktopFileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace talvo {

DesktopFileDialogs::DesktopFileDialogs() {
    SetFileDialogService(this);
}

DesktopFileDialogs::~DesktopFileDialogs() {
    SetFileDialogService(nullptr);
}

QString DesktopFileDialogs::AskSaveFileName(const QString& initialFolder,
                                            const QString& initialName, const FileKind& kind) {
    QFileDialog dialog(fWindow, QString(), QDir(initialFolder).filePath(initialName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!kind.suffix.isEmpty()) {
        dialog.setNameFilter(kind.description + QStringLiteral(" (*.") + kind.suffix + u')');
        dialog.setDefaultSuffix(kind.suffix);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace talvo
