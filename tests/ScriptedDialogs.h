#pragma once
// A dialog that answers every message with a preset result and remembers what it was
// shown: the operator's side of a question, for tests. A question put without waiting is
// answered from the event loop, as an operator answers after the call has returned.
#include "support/MessageDialogs.h"

#include <QList>
#include <QTimer>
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

    // Outlives the dialog: the answer may come after the test's scope has ended.
    void PutQuestion(const Question& question, AnswerSlot answered) override {
        shown.append({question.text, question.kind, question.caption});
        QTimer::singleShot(0, [whileOpen = whileOpen, answer = answer_, answered] {
            if (whileOpen)
                whileOpen();
            answered(answer);
        });
    }

    struct Shown {
        QString text;
        DialogKind kind;
        QString caption;
    };
    QList<Shown> shown;
    // What happens while the message is on screen: in the dialog's own event loop, or
    // for a question put without waiting, from the event loop before the answer.
    std::function<void()> whileOpen;

private:
    ModalResult answer_;
};

} // namespace talvo::test
