#include "players/CheckRuleEntries.h"

#include "players/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

CheckEntries::CheckEntries(TTalvoProject& project, CheckKind kind)
    : project_(project), kind_(kind) {}

// File and folder records share the fields the rules mark.
template <class Action> decltype(auto) CheckEntries::With(int entry, Action action) const {
    if (kind_ == CheckKind::File)
        return action(*project_.FSourceList[size_t(entry)]);
    return action(*project_.FSourceDirList[size_t(entry)]);
}

int CheckEntries::Count() const {
    return int(kind_ == CheckKind::File ? project_.FSourceList.size()
                                        : project_.FSourceDirList.size());
}

bool CheckEntries::IsDuplicate(int entry) const {
    return kind_ == CheckKind::File && project_.FSourceList[size_t(entry)]->Duplicate;
}

QString CheckEntries::SubjectPath(int entry) const {
    return kind_ == CheckKind::File ? project_.FSourceList[size_t(entry)]->DerivePath
                                    : project_.FSourceDirList[size_t(entry)]->TargetDirForRules();
}

QString CheckEntries::DisplayPath(int entry) const {
    return kind_ == CheckKind::File ? project_.FSourceList[size_t(entry)]->DerivePath
                                    : project_.FSourceDirList[size_t(entry)]->TargetDirForDisplay();
}

QString CheckEntries::Fill(int entry, const QString& text, const QString& prefix) const {
    return With(entry, [&](const auto& record) { return record.ParseRecord(text, prefix); });
}

bool CheckEntries::IsExcepted(int entry) const {
    return With(entry, [](const auto& record) { return record.Excepted; });
}

void CheckEntries::SetExcepted(int entry) {
    With(entry, [](auto& record) { record.Excepted = true; });
}

bool CheckEntries::IsExcluded(int entry) const {
    return With(entry, [](const auto& record) { return record.Excluded; });
}

void CheckEntries::Exclude(int entry) {
    if (kind_ == CheckKind::Folder) {
        TSourceDirRec& folder = *project_.FSourceDirList[size_t(entry)];
        folder.Excluded = true;
        project_.ReportFolderRuleExclusion(folder.TargetDir);
        ExcludeFilesInDir(project_, folder.TargetDir);
        return;
    }
    TSourceRec& file = *project_.FSourceList[size_t(entry)];
    file.Excluded = true;
    project_.FExcludedCount += 1;
    project_.FExcludedSize += file.FileSize;
    project_.ReportFileRuleExclusion(file.DerivePath);
}

void CheckEntries::AddFailure(int entry, const QString& text) {
    With(entry, [&](auto& record) {
        record.Failures += 1;
        record.FailText =
            record.FailText.isEmpty() ? text : record.FailText + QStringLiteral("\r\n") + text;
    });
}

void CheckEntries::Reset(int entry) {
    With(entry, [](auto& record) {
        record.Excepted = false;
        record.Excluded = false;
        record.Failures = 0;
        record.FailText.clear();
    });
}

} // namespace talvo
