#pragma once
// A dialog that answers every message with a preset result and remembers what it was
// shown: the operator's side of a question, for tests.
#include "support/MessageDialogs.h"

#include <QList>
#include <functional>

namespace talvo::test {

class ScriptedDialogs : public MessageDialogService {
public:
    explicit ScriptedDialogs(ModalResult answer) : answer_(answer) {
        SetMessageDialogService(this);
    }
    ~ScriptedDialogs() override { SetMessageDialogService(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                  const QString& caption) override {
        shown.append({text, kind, caption});
        if (whileOpen)
            whileOpen();
        return answer_;
    }

    struct Shown {
        QString text;
        DialogKind kind;
        QString caption;
    };
    QList<Shown> shown;
    // What happens while the message is on screen, in the dialog's own event loop.
    std::function<void()> whileOpen;

private:
    ModalResult answer_;
};

} // namespace talvo::test
