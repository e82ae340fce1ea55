#include "gui/DesktopDialogs.h"

#include "support/Translation.h"

#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace talvo {

namespace {

struct KindLook {
    QMessageBox::Icon icon;
    const char* captionKey;
    const char* captionDefault;
};

KindLook LookOf(DialogKind kind) {
    switch (kind) {
    case dkError:
        return {QMessageBox::Critical, "Error", "Error"};
    case dkWarning:
        return {QMessageBox::Warning, "Warning", "Warning"};
    case dkOkCancel:
    case dkYesNo:
    case dkYesNoCancel:
        return {QMessageBox::Question, "Confirm", "Confirm"};
    }
    return {QMessageBox::Information, "Information", "Information"};
}

struct Choice {
    const char* key;
    const char* fallback;
    ModalResult result;
    QMessageBox::ButtonRole role;
};

QList<Choice> ChoicesOf(DialogKind kind) {
    const Choice ok{"OK", "&OK", mrOk, QMessageBox::AcceptRole};
    const Choice cancel{"Cancel", "&Cancel", mrCancel, QMessageBox::RejectRole};
    const Choice yes{"Yes", "&Yes", mrYes, QMessageBox::YesRole};
    const Choice no{"No", "&No", mrNo, QMessageBox::NoRole};
    switch (kind) {
    case dkOkCancel:
        return {ok, cancel};
    case dkYesNo:
        return {yes, no};
    case dkYesNoCancel:
        return {yes, no, cancel};
    case dkError:
    case dkWarning:
        break;
    }
    return {ok};
}

} // namespace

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

ModalResult DesktopDialogs::ShowHere(const QString& text, DialogKind kind, const QString& caption) {
    const KindLook look = LookOf(kind);
    QMessageBox box(fWindow);
    box.setIcon(look.icon);
    box.setWindowTitle(caption.isEmpty() ? DialogText(QLatin1String(look.captionKey),
                                                      QLatin1String(look.captionDefault))
                                         : caption);
    box.setText(QString(text).remove(QChar(0x1F)));
    QHash<QAbstractButton*, ModalResult> results;
    for (const Choice& choice : ChoicesOf(kind)) {
        QPushButton* button = box.addButton(
            DialogText(QLatin1String(choice.key), QLatin1String(choice.fallback)), choice.role);
        results.insert(button, choice.result);
        if (choice.result == mrCancel || ChoicesOf(kind).size() == 1)
            box.setEscapeButton(button);
    }
    box.exec();
    return results.value(box.clickedButton(), mrCancel);
}

} // namespace talvo
