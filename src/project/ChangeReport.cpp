// The change report: one line per thing the scan, the layout, the rewrite rules or the
// checks added, changed or left out, shown to the operator as HTML.
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

void TTalvoProject::ReportMessage(Msg number, const QVariantList& args) {
    ReportMessage(MesgHtml(number, args));
}

void TTalvoProject::ReportMessage(const QString& line) {
    // The set mirrors the list; it is rebuilt when someone changed the list directly.
    if (fChangeResultKeys.size() != FChangeResultList.size()) {
        fChangeResultKeys.clear();
        for (const QString& l : FChangeResultList)
            fChangeResultKeys.insert(l);
    }
    if (fChangeResultKeys.insert(line)) {
        FChangeResultList.append(line);
    }
}

void TTalvoProject::ReportFileAddition(const QString& sourcePath, const QString& addendum) {
    if (addendum.isEmpty())
        ReportMessage(Msg::AddedByProgram, {sourcePath});
    else
        ReportMessage(Msg::AddedSpokenFromText, {sourcePath, addendum});
}

void TTalvoProject::ReportFileExtExclusion(const QString& sourcePath) {
    if (InOptionList(FileExtension(sourcePath), FReportExts))
        ReportMessage(Msg::LeftOutFileType, {sourcePath});
}

void TTalvoProject::ReportEmptyFolderExclusion(const QString& sourcePath) {
    ReportMessage(Msg::LeftOutEmptyFolder, {sourcePath});
}

void TTalvoProject::ReportFolderRuleExclusion(const QString& sourcePath) {
    ReportMessage(Msg::LeftOutFolderByCheck, {sourcePath});
}

void TTalvoProject::ReportFileRuleExclusion(const QString& sourcePath) {
    ReportMessage(Msg::LeftOutFileByCheck, {sourcePath});
}

void TTalvoProject::ReportDuplicateFileExclusion(const QString& sourcePath) {
    ReportMessage(Msg::LeftOutDuplicateTarget, {sourcePath});
}

void TTalvoProject::ReportNameNotUtf8(const QString& sourcePath, const QString& targetPath) {
    ReportMessage(Msg::NameNotUtf8, {sourcePath, targetPath});
}

} // namespace talvo
