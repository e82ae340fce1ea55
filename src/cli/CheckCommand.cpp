#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "project/CheckRules.h"
#include "support/TextUtils.h"

#include <QRegularExpression>

namespace talvo::cli {

namespace {

// The verdict as an exit code, so that scripts can tell warnings from errors.
enum CheckExitCode { kPassed = 0, kWarnings = 1, kErrors = 3, kCritical = 4 };

// The rules panel for a terminal: no tags, symbols as characters, one blank line at most
// between entries.
QString ReportAsPlainText(const QString& html) {
    // Paragraphs with a style become plain ones, and tags the plain form keeps (links) go,
    // before the character references are decoded: a name that shows "<b>" stays.
    static const QRegularExpression styledParagraph(QStringLiteral("<p\\s[^<>]*>"));
    static const QRegularExpression otherTag(QStringLiteral("<(?!br>|p>|/p>)[^<>]*>"));
    static const QRegularExpression blankLines(QStringLiteral("\\n[ \\t]*\\n(?:[ \\t]*\\n)+"));
    QString text = QString(html).replace(styledParagraph, QStringLiteral("<p>"));
    text = HtmlToPlainText(text.remove(otherTag));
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
    const QString report = RuleStatusReport(*project, false);
    Print(ReportAsPlainText(report));
    if (!project->DupeCheckText.isEmpty())
        Print(QStringLiteral("\n") + project->DupeCheckText);
    return ExitCodeOf(*project);
}

} // namespace talvo::cli
