#pragma once
// The totals and option summary of a project, as the project panels and the drive logs
// show them: plain text or HTML, in the current language or in the fallback language
// (English) for log lines.
#include <QString>
#include <cstdint>

namespace talvo {

class TTalvoProject;

struct ProjectTotals {
    int64_t files = 0;
    int64_t folders = 0;
    int64_t duplicates = 0;
    int64_t excluded = 0;
    int64_t size = 0;
    int64_t sizeOnDisk = 0;
};

// The totals of a project's target list (no size on disk).
ProjectTotals TargetTotals(const TTalvoProject& project);
QString ProjectSummaryText(const ProjectTotals& totals, bool asHtml, bool fallbackLanguage);
// A size as the operator reads it: nothing is a word of the language, not "none".
QString SizeInWords(int64_t bytes, bool fallbackLanguage);
// Without results: the options only. With results also the change report and check
// verdicts, which set the project's checks-failed state.
QString ProjectOptionsText(const TTalvoProject& project, bool withResults, bool asHtml);

} // namespace talvo
