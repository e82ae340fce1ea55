#include "gui/DesktopDialogs.h"

#include "gui/MessageDialog.h"

#include <QThread>

namespace talvo {

DesktopDialogs::DesktopDialogs(QObject* parent) : QObject(parent) {
    SetMessageDialogService(this);
}

DesktopDialogs::~DesktopDialogs() {
    SetMessageDialogService(nullptr);
}

ModalResult DesktopDialogs::ShowMessageDialog(const QString& text, DialogKind kind,
                                              const QString& caption) {
    if (QThread::currentThread() == thread())
        return ShowHere(text, kind, caption);
    ModalResult answer = mrCancel;
    QMetaObject::invokeMethod(
        this, [&] { answer = ShowHere(text, kind, caption); }, Qt::BlockingQueuedConnection);
    return answer;
}

// The separator characters some messages carry for other dialogs are not shown.
ModalResult DesktopDialogs::ShowHere(const QString& text, DialogKind kind, const QString& caption) {
    MessageDialog dialog(fWindow);
    dialog.SetKind(kind);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.SetText(QString(text).remove(QChar(0x1F)));
    return dialog.Ask();
}

} // namespace talvo
