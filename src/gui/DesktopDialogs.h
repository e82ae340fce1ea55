#pragma once
// The desktop's answer to the engine's messages and questions: a message box over the main
// window, always opened on the event-loop thread. Errors and warnings, and questions put
// without waiting, open the box and return at once; the window's own questions wait for
// the answer.
#include "support/MessageDialogs.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace talvo {

class MessageDialog;

class DesktopDialogs : public QObject, public MessageDialogService {
    Q_OBJECT
public:
    // Installs itself as the engine's dialog service for its lifetime.
    explicit DesktopDialogs(QObject* parent = nullptr);
    ~DesktopDialogs() override;

    void SetParentWindow(QWidget* window) { fWindow = window; }
    ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                  const QString& caption) override;
    void PutQuestion(const Question& question, AnswerSlot answered) override;

private:
    MessageDialog* MakeDialog(const Question& message);

    QPointer<QWidget> fWindow;
};

} // namespace talvo
