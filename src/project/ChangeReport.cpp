// The change report: one line per thing the scan, the layout, the rewrite rules or the
// checks added, changed or left out, shown to the operator as HTML.
#include "project/TalvoProject.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <algorithm>

namespace talvo {

void TTalvoProject::ReportMessage(const QString& message) {
    const QString line = QString(message).replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    const bool known = std::any_of(FChangeResultList.begin(), FChangeResultList.end(),
                                   [&](const QString& l) { return SameText(l, line); });
    if (!known)
        FChangeResultList.append(line);
}

void TTalvoProject::ReportFileAddition(const QString& sourcePath, const QString& addendum) {
    ReportMessage(addendum.isEmpty() ? MesgFormat(1900, {sourcePath})
                                     : MesgFormat(1901, {sourcePath, addendum}));
}

void TTalvoProject::ReportFileExtExclusion(const QString& sourcePath) {
    const qsizetype dot = sourcePath.lastIndexOf(u'.');
    const qsizetype slash = std::max(sourcePath.lastIndexOf(u'/'), sourcePath.lastIndexOf(u'\\'));
    const QString extension = dot > slash ? sourcePath.mid(dot + 1) : QString();
    if (InOptionList(extension, FReportExts))
        ReportMessage(MesgFormat(1902, {sourcePath}));
}

void TTalvoProject::ReportEmptyFolderExclusion(const QString& sourcePath) {
    ReportMessage(MesgFormat(1903, {sourcePath}));
}

void TTalvoProject::ReportFolderRuleExclusion(const QString& sourcePath) {
    ReportMessage(MesgFormat(1912, {sourcePath}));
}

void TTalvoProject::ReportFileRuleExclusion(const QString& sourcePath) {
    ReportMessage(MesgFormat(1913, {sourcePath}));
}

void TTalvoProject::ReportDuplicateFileExclusion(const QString& sourcePath) {
    ReportMessage(MesgFormat(1914, {sourcePath}));
}

} // namespace talvo
