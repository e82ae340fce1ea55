#include "support/MessageDialogs.h"

#include "support/Hooks.h"
#include "support/MessageFormat.h"
#include "support/Translation.h"

#include <atomic>

namespace talvo {

namespace {

std::atomic<MessageDialogService*> g_service{nullptr};
std::atomic<int> g_openMessages{0};

class OpenMessage {
public:
    OpenMessage() { ++g_openMessages; }
    ~OpenMessage() { --g_openMessages; }
    OpenMessage(const OpenMessage&) = delete;
    OpenMessage& operator=(const OpenMessage&) = delete;
};

ModalResult Show(const QString& text, DialogKind kind, const QString& caption) {
    MessageDialogService* service = g_service.load();
    if (!service)
        return mrCancel;
    const OpenMessage open;
    return service->ShowMessageDialog(text, kind, caption);
}

} // namespace

void SetMessageDialogService(MessageDialogService* service) {
    g_service.store(service);
}

bool AnyMessageOpen() {
    return g_openMessages.load() > 0;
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

ModalResult AskYesNoCancelMesg(Msg number, const QVariantList& args, const QString& caption) {
    return Show(MesgFormat(number, args), dkYesNoCancel, caption);
}

ModalResult AskYesNoCancelMesgs(const QList<Msg>& numbers, const QVariantList& args,
                                const QString& caption) {
    QStringList texts;
    for (Msg number : numbers)
        texts.append(MesgText(number));
    return Show(FormatMessage(texts.join(QStringLiteral("\r\n\r\n")), args), dkYesNoCancel,
                caption);
}

} // namespace talvo
