#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "players/CheckRules.h"
#include "support/TextUtils.h"

#include <QRegularExpression>

namespace talvo::cli {

namespace {

// The verdict as an exit code, so that scripts can tell warnings from errors.
enum CheckExitCode { kPassed = 0, kWarnings = 1, kErrors = 3, kCritical = 4 };

// "&#x2716" (the panel writes its symbols without a semicolon), "&#10004;", "&amp;".
QString DecodeCharacterReferences(const QString& text) {
    static const QRegularExpression reference(
        QStringLiteral("&(?:#[xX]([0-9a-fA-F]{1,6})|#([0-9]{1,7})|(amp|lt|gt|quot|nbsp));?"));
    QString result;
    qsizetype done = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(3);
        if (!name.isEmpty()) {
            static const QHash<QString, QString> named = {
                {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"nbsp", " "}};
            result += named.value(name);
            continue;
        }
        bool ok = false;
        const char32_t code = match.captured(1).isEmpty() ? match.captured(2).toUInt(&ok, 10)
                                                          : match.captured(1).toUInt(&ok, 16);
        result += ok && code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : match.captured(0);
    }
    return result + text.mid(done);
}

// The rules panel for a terminal: no tags, symbols as characters, one blank line at most
// between entries.
QString ReportAsPlainText(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    static const QRegularExpression blankLines(QStringLiteral("\\n[ \\t]*\\n(?:[ \\t]*\\n)+"));
    QString text = HtmlToPlainText(html);
    text.remove(tag);
    text = DecodeCharacterReferences(text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(blankLines, QStringLiteral("\n\n"));
    return text.trimmed();
}

int ExitCodeOf(const TTalvoProject& project) {
    if (project.CriticalError)
        return kCritical;
    switch (CheckResultLevel(project)) {
    case 3:
        return kErrors;
    case 2:
        return kWarnings;
    default:
        return kPassed;
    }
}

} // namespace

int RunCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Loads a project, lays out its target list, checks it against the rules of its player\n"
        "and prints the rule status report.\n"
        "Exit codes: 0 passed, 1 warnings, 3 errors, 4 critical errors (the project cannot\n"
        "be copied), 2 usage error or unreadable project.");
    int exitCode = kSuccess;
    const auto project = LoadProjectCommand(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    const QString report = RuleStatusReport(*project, !project->FFileSpecList.empty(), false);
    Print(ReportAsPlainText(report));
    if (!project->DupeCheckText.isEmpty())
        Print(QStringLiteral("\n") + project->DupeCheckText);
    return ExitCodeOf(*project);
}

} // namespace talvo::cli
