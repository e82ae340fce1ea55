/*
 * Puts the engine's messages and questions up as message dialogs, always built on the thread that
 * owns this object. Errors and warnings are queued and answered with mrOk at once. Other kinds ask
 * and wait: directly when already on the owning thread, otherwise through a blocking queued call.
 */
#include "gui/DesktopDialogs.h"

#include "gui/MessageDialog.h"

#include <QThread>
#include <memory>

namespace talvo {

DesktopDialogs::DesktopDialogs(QObject* parent) : QObject(parent) {
    SetMessageDialogService(this);
}

DesktopDialogs::~DesktopDialogs() {
    SetMessageDialogService(nullptr);
}

namespace {

bool IsQuestion(DialogKind kind) {
    return kind != dkError && kind != dkWarning;
}

} // namespace

ModalResult DesktopDialogs::ShowMessageDialog(const QString& text, DialogKind kind,
                                              const QString& caption) {
    const Question message{text, kind, caption};
    if (!IsQuestion(kind)) {
        QMetaObject::invokeMethod(
            this, [this, message] { MakeDialog(message)->Open([](ModalResult) {}); });
        return mrOk;
    }
    const auto ask = [this, &message] {
        return std::unique_ptr<MessageDialog>(MakeDialog(message))->Ask();
    };
    // A blocking queued call made from the owning thread would deadlock, so that thread asks
    // directly.
    if (QThread::currentThread() == thread())
        return ask();
    ModalResult answer = mrCancel;
    // The lambda writes into the caller's locals by reference, which works because the caller
    // blocks until it has run.
    QMetaObject::invokeMethod(
        this, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
    return answer;
}

void DesktopDialogs::PutQuestion(const Question& question, AnswerSlot answered) {
    QMetaObject::invokeMethod(this,
                              [this, question, answered] { MakeDialog(question)->Open(answered); });
}

MessageDialog* DesktopDialogs::MakeDialog(const Question& message) {
    auto* dialog = new MessageDialog(fWindow);
    dialog->SetKind(message.kind);
    if (!message.caption.isEmpty())
        dialog->setWindowTitle(message.caption);
    dialog->SetText(message.text);
    return dialog;
}

} // namespace talvo
