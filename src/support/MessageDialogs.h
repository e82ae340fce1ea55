#pragma once
// Errors, warnings and questions. The texts come from the language file; who shows them
// is up to the program: the desktop program installs its dialog, the command-line tool
// prints errors and answers questions only as the operator told it to.
#include "support/MessageNumbers.h"

#include <QString>
#include <QVariantList>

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

class MessageDialogService {
public:
    virtual ~MessageDialogService() = default;
    // Shows a message of the given kind and returns the operator's answer. May be called
    // from any thread; an implementation that needs the event-loop thread must hand the
    // call over and wait.
    virtual ModalResult ShowMessageDialog(const QString& text, DialogKind kind,
                                          const QString& caption) = 0;
};

// Without a service every dialog is answered with Cancel (questions) or nothing.
void SetMessageDialogService(MessageDialogService* service);
// A message is on screen: the desktop's dialog runs an event loop of its own, in which
// whatever the operator or a device does meanwhile is handled. Models keep objects that a
// waiting call may still use until no message is open.
bool AnyMessageOpen();

void ShowErrorMesgText(const QString& text, const QString& caption = QString());
void ShowWarningMesgText(const QString& text, const QString& caption = QString());
void ShowErrorMesg(Msg number, const QVariantList& args, const QString& caption = QString());
void ShowWarningMesg(Msg number, const QVariantList& args, const QString& caption = QString());
bool ConfirmMesg(Msg number, const QVariantList& args, const QString& caption = QString());
bool ConfirmYesNoMesg(Msg number, const QVariantList& args, const QString& caption = QString());
ModalResult AskYesNoCancelMesg(Msg number, const QVariantList& args,
                               const QString& caption = QString());
ModalResult AskYesNoCancelMesgs(const QList<Msg>& numbers, const QVariantList& args,
                                const QString& caption = QString());

} // namespace talvo
