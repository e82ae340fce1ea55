#pragma once
// The desktop's answer to the engine's messages and questions: a modal message box over
// the main window. Workers ask from their own threads; the box always opens on the
// event-loop thread, and the asking thread waits for the answer.
#include "support/MessageDialogs.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace talvo {

class DesktopDialogs : public QObject, public MessageDialogService {
    Q_OBJECT
public:
    // Installs itself as the engine's dialog service for its lifetime.
    explicit DesktopDialogs(QObject* parent = nullptr);
    ~DesktopDialogs() override;

    void SetParentWindow(QWidget* window) { fWindow = window; }
    ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                  const QString& caption) override;

private:
    ModalResult ShowHere(const QString& text, DialogKind kind, const QString& caption);

    QPointer<QWidget> fWindow;
};

} // namespace talvo
