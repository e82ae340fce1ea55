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
// The one-line verdict; also sets the project's FChecksFailed (with its sound).
QString CheckResultSummary(TTalvoProject& project, bool asHtml);
QString ChangeResultSummary(const TTalvoProject& project, bool asHtml);
// The rules panel as HTML; sets CriticalError, RuleCheckText and DupeCheckText.
QString RuleStatusReport(TTalvoProject& project, bool hasFileSpecs, bool showErrors);
// A captured text made literal for use inside another pattern.
QString EscapeForRegex(QStringView text);
// The same, written at the end of result.
void AppendEscapedForRegex(QString& result, QStringView text);

// A pattern that does not compile or fails while matching, or a test expression that
// nests too deeply to have a value: the rule cannot be judged, and its result becomes
// "[badregex]".
struct CheckRuleError {};

} // namespace talvo
