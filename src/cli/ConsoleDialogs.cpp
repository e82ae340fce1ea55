/*
 * Answers message dialogs on the console. Errors and warnings are printed to stderr and return
 * mrOk. A question takes the preset answer, else a prompt on the terminal, else mrCancel. Agree
 * and Decline map yes and no onto the kind's own buttons, so an ok/cancel question gets mrOk or
 * mrCancel.
 */
#include "cli/ConsoleDialogs.h"

#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace talvo::cli {

namespace {

bool IsQuestion(DialogKind kind) {
    return kind == dkOkCancel || kind == dkYesNo || kind == dkYesNoCancel;
}

ModalResult Agree(DialogKind kind) {
    return kind == dkOkCancel ? mrOk : mrYes;
}
ModalResult Decline(DialogKind kind) {
    return kind == dkOkCancel ? mrCancel : mrNo;
}

} // namespace

ModalResult ConsoleDialogs::ShowMessageDialog(const QString& text, DialogKind kind,
                                              const QString& caption) {
    QTextStream err(stderr);
    if (!IsQuestion(kind)) {
        // Every non-question kind other than dkError is labelled as a warning.
        err << (kind == dkError ? "Error: " : "Warning: ")
            << (caption.isEmpty() ? "" : caption + ": ") << text << Qt::endl;
        return mrOk;
    }
    switch (answer_) {
    case PresetAnswer::Yes:
        return Agree(kind);
    case PresetAnswer::No:
        return Decline(kind);
    case PresetAnswer::None:
        break;
    }
    // Prompts only when stdin is a terminal; piped or closed input never blocks waiting for a
    // reply.
    if (isatty(STDIN_FILENO))
        return AskOnTerminal(text, kind);
    err << text << Qt::endl
        << "Not answered: there is no terminal to ask; run again with --yes or --no." << Qt::endl;
    // mrCancel is returned even for dkYesNo, which has no cancel choice.
    return mrCancel;
}

ModalResult ConsoleDialogs::AskOnTerminal(const QString& text, DialogKind kind) {
    QTextStream err(stderr);
    QTextStream in(stdin);
    const QString choices = kind == dkOkCancel ? QStringLiteral("[o]k/[c]ancel")
                            : kind == dkYesNo  ? QStringLiteral("[y]es/[n]o")
                                               : QStringLiteral("[y]es/[n]o/[c]ancel");
    for (;;) {
        err << text << " " << choices << "? " << Qt::flush;
        const QString reply = in.readLine().trimmed().toLower();
        // A null reply ends the question with mrCancel instead of prompting again.
        if (reply.isNull())
            return mrCancel;
        // Only the first letter counts, and only if the kind offers it. Example: "no" to an
        // ok/cancel question matches nothing, so the prompt repeats.
        if (reply.startsWith(u'o') && kind == dkOkCancel)
            return mrOk;
        if (reply.startsWith(u'y') && kind != dkOkCancel)
            return mrYes;
        if (reply.startsWith(u'n') && kind != dkOkCancel)
            return mrNo;
        if (reply.startsWith(u'c') && kind != dkYesNo)
            return mrCancel;
    }
}

} // namespace talvo::cli
