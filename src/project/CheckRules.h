#pragma once
// The check rules of the project's player (keys "Check<i>..." of its profile), judging
// the laid-out target list: entries are marked excepted, failed or excluded, and each
// rule gets one result line in the project's FCheckResultList.
#include <QString>

namespace talvo {

class TTalvoProject;

void CheckTargetList(TTalvoProject& project);
void CheckTargetExceptions(TTalvoProject& project);
void CheckTargetRules(TTalvoProject& project);
// Leaves out every file below the target folder dir (no trailing "\"; empty for the
// root) that is neither a duplicate, nor excluded already, nor excepted.
void ExcludeFilesInDir(TTalvoProject& project, const QString& dir);
// 0 no file specifications, 1 passed, 2 warnings, 3 errors.
int CheckResultLevel(const TTalvoProject& project);
// The one-line verdict.
QString CheckResultSummary(const TTalvoProject& project, bool asHtml);
QString ChangeResultSummary(const TTalvoProject& project, bool asHtml);
// Why a project with a critical error cannot be attached or copied; empty for any other.
QString CriticalErrorSummary(const TTalvoProject& project, bool asHtml);
// The verdict of the rules' results, made at the end of every check run: CriticalError,
// the error and warning counts, RuleCheckText and DupeCheckText, and FChecksFailed (with
// its sound when it changes). Failures count only for a project with file specifications.
void JudgeCheckResults(TTalvoProject& project);
// The rules panel as HTML, from the results and the verdict; with showErrors the
// failures are also shown in the error dialog.
QString RuleStatusReport(const TTalvoProject& project, bool showErrors);
// A captured text made literal for use inside another pattern.
QString EscapeForRegex(QStringView text);
// The same, written at the end of result.
void AppendEscapedForRegex(QString& result, QStringView text);

// A pattern that does not compile or fails while matching, or a test expression that
// nests too deeply to have a value: the rule cannot be judged, and its result becomes
// "[badregex]".
struct CheckRuleError {};

} // namespace talvo
