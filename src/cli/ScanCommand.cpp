/*
 * Loads and scans a project, then prints its title with totals, its options, any change report,
 * the check verdict and the rule text, all as plain text. Optionally the file list is also written
 * as CSV. The exit code is the critical-error code when the project has one, even after everything
 * was printed.
 */
#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "project/CheckRules.h"
#include "project/ProjectSummary.h"
#include "support/TextUtils.h"

#include <QFileInfo>

namespace talvo::cli {

namespace {

// What the change report and verdicts say, without their HTML; the arrow of the examples
// as a terminal shows it anywhere.
QString Plain(const QString& html) {
    // The copy is needed because replace changes the string it is called on; for example, "a
    // &#x2794; b" becomes "a -> b" before the tags are stripped.
    return HtmlToPlainText(
        QString(html).replace(QStringLiteral("&#x2794; "), QStringLiteral("-> ")));
}

} // namespace

int RunScan(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Loads a project, scans its sources, lays out the target list and judges it by the\n"
        "player's check rules. Prints the totals, the options, the change report and the\n"
        "verdict. Exit code 3 when the project has a critical error and cannot be copied.");
    const QCommandLineOption csv("csv", "Also write the file list as CSV to FILE.", "FILE");
    parser.addOption(csv);
    int exitCode = kSuccess;
    const auto project = LoadProjectCommand(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    Print(project->FProjectTitle + QStringLiteral(": ") +
          ProjectSummaryText(TargetTotals(*project), false, true) + u'.');
    Print(ProjectOptionsText(*project, false, false));
    if (!project->FChangeResultList.isEmpty()) {
        Print(Plain(ChangeResultSummary(*project, false)));
        QString lines;
        // Each change line is indented by two blanks, joined with newlines and printed as one
        // text, with no newline after the last line.
        for (const QString& line : project->FChangeResultList) {
            if (!lines.isEmpty())
                lines += u'\n';
            lines += QStringLiteral("  ") + Plain(line);
        }
        Print(lines);
    }
    const QString verdict = CheckResultSummary(*project, false);
    // An empty verdict means the checks found nothing to report.
    Print(verdict.isEmpty() ? QStringLiteral("Checks passed.") : Plain(verdict));
    if (!project->RuleCheckText.isEmpty())
        Print(Plain(project->RuleCheckText));
    if (parser.isSet(csv)) {
        const QString file = QFileInfo(parser.value(csv)).absoluteFilePath();
        // A CSV that cannot be written ends the command with failure, which takes precedence over
        // the critical-error code.
        if (!project->ExportSourceList(file))
            return Fail(kFailure, QStringLiteral("cannot write the file list %1").arg(file));
        Print(QStringLiteral("File list written to ") + file);
    }
    return project->CriticalError ? kCriticalError : kSuccess;
}

} // namespace talvo::cli
