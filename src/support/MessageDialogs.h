#pragma once
// Errors, warnings and questions. The texts come from the language file; who shows them
// is up to the program: the desktop program installs its dialog, the command-line tool
// prints errors and answers questions only as the operator told it to.
#include "support/MessageNumbers.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QObject;

namespace talvo {

// Dialog kinds the engine uses.
enum DialogKind {
    dkError = 0,
    dkWarning = 2,
    dkOkCancel = 4,
    dkYesNo = 5,
    dkYesNoCancel = 9,
};

// Modal results.
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrRetry = 4,
    mrYes = 6,
    mrNo = 7,
};

// A question for the operator, put without waiting for the answer.
struct Question {
    QString text;
    DialogKind kind = dkYesNoCancel;
    QString caption;
};
using AnswerSlot = std::function<void(ModalResult)>;

class MessageDialogService {
public:
    virtual ~MessageDialogService() = default;
    // Shows a message of the given kind and returns the operator's answer. May be called
    // from any thread; an implementation that needs the event-loop thread must hand the
    // call over and wait.
    virtual ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                          const QString& caption) = 0;
    // Puts the question and calls `answered` once with the answer, now or later, on the
    // event-loop thread. A service that can answer at once (a preset answer, a terminal)
    // keeps this default.
    virtual void PutQuestion(const Question& question, AnswerSlot answered) {
        answered(ShowMessageDialog(question.text, question.kind, question.caption));
    }
};

// Without a service every dialog is answered with Cancel (questions) or nothing.
void SetMessageDialogService(MessageDialogService* service);
// Asks without waiting: the model goes on, and `answered` runs later from the event loop
// of `receiver`'s thread, never inside this call; not at all once `receiver` is gone.
// Without a service the answer is Cancel.
void AskLater(QObject* receiver, const Question& question, AnswerSlot answered);
Question YesNoCancelQuestion(const QList<Msg>& numbers, const QVariantList& args);

void ShowErrorMesgText(const QString& text, const QString& caption = QString());
void ShowWarningMesgText(const QString& text, const QString& caption = QString());
void ShowErrorMesg(Msg number, const QVariantList& args, const QString& caption = QString());
void ShowWarningMesg(Msg number, const QVariantList& args, const QString& caption = QString());
bool ConfirmMesg(Msg number, const QVariantList& args, const QString& caption = QString());
bool ConfirmYesNoMesg(Msg number, const QVariantList& args, const QString& caption = QString());

} // namespace talvo
