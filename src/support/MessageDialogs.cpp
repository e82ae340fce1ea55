/*
 * Sends errors, warnings and questions to one installed MessageDialogService, kept in an atomic
 * pointer so any thread can read it. Errors and warnings first go to the log hooks with "ERROR: "
 * or "WARNING: " and are then shown. Without a service, Show answers Cancel, so ConfirmMesg and
 * ConfirmYesNoMesg then return false.
 */
#include "support/MessageDialogs.h"

#include "support/AnswerDelivery.h"
#include "support/Hooks.h"
#include "support/MessageFormat.h"
#include "support/Translation.h"

#include <atomic>

namespace talvo {

namespace {

// The pointer is not owned: SetMessageDialogService only stores it, so the service must outlive
// its installation.
std::atomic<MessageDialogService*> g_service{nullptr};
ModalResult Show(const QString& text, DialogKind kind, const QString& caption) {
    MessageDialogService* service = g_service.load();
    if (!service)
        return mrCancel;
    return service->ShowMessageDialog(text, kind, caption);
}

} // namespace

void SetMessageDialogService(MessageDialogService* service) {
    g_service.store(service);
}

void AskLater(QObject* receiver, const Question& question, AnswerSlot answered) {
    // The service's answer and the fallback Cancel both go through the same DeliverTo wrapper.
    const auto deliver = DeliverTo<ModalResult>(receiver, std::move(answered));
    MessageDialogService* service = g_service.load();
    if (service)
        service->PutQuestion(question, deliver);
    else
        deliver(mrCancel);
}

Question YesNoCancelQuestion(const QList<Msg>& numbers, const QVariantList& args) {
    QStringList texts;
    for (Msg number : numbers)
        texts.append(MesgText(number));
    // The texts are joined with a blank line (CR LF twice) and formatted once with the whole
    // argument list; the caption stays empty.
    return {FormatMessage(texts.join(QStringLiteral("\r\n\r\n")), args), dkYesNoCancel, {}};
}

void ShowErrorMesgText(const QString& text, const QString& caption) {
    CallErrorHook(QStringLiteral("ERROR: ") + text);
    Show(text, dkError, caption);
}

void ShowWarningMesgText(const QString& text, const QString& caption) {
    CallInfoHook(QStringLiteral("WARNING: ") + text);
    Show(text, dkWarning, caption);
}

void ShowErrorMesg(Msg number, const QVariantList& args, const QString& caption) {
    ShowErrorMesgText(MesgFormat(number, args), caption);
}

void ShowWarningMesg(Msg number, const QVariantList& args, const QString& caption) {
    ShowWarningMesgText(MesgFormat(number, args), caption);
}

bool ConfirmMesg(Msg number, const QVariantList& args, const QString& caption) {
    return Show(MesgFormat(number, args), dkOkCancel, caption) == mrOk;
}

bool ConfirmYesNoMesg(Msg number, const QVariantList& args, const QString& caption) {
    return Show(MesgFormat(number, args), dkYesNo, caption) == mrYes;
}

} // namespace talvo
