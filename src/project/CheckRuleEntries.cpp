/*
 * Adapts the project's file list or folder list, chosen by the kind fixed at construction, to one
 * index-based interface for the check rules. Folder subjects are computed once in the constructor
 * and kept in folderSubjects_, while file subjects are the records' own DerivePath. View bundles
 * the subject, the duplicate flag and a UTF-16 check of the path, and EntryViews::Read caches up
 * to kSize such views. Exclude, SetExcepted and AddFailure write into the project's records, and
 * Exclude also adds lines to the change report.
 */
#include "project/CheckRuleEntries.h"

#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

CheckEntries::CheckEntries(TTalvoProject& project, CheckKind kind)
    : project_(project), kind_(kind) {
    // Only folders need a computed subject; the vector is filled here and never changed later, so
    // the references SubjectPath hands out stay valid while this object lives.
    if (kind != CheckKind::Folder)
        return;
    folderSubjects_.reserve(project.FSourceDirList.size());
    for (const auto& folder : project.FSourceDirList)
        folderSubjects_.push_back(folder->TargetDirForRules());
}

// File and folder records share the fields the rules mark.
template <class Action> decltype(auto) CheckEntries::With(int entry, Action action) const {
    // The action gets the file or folder record at the same index; a generic lambda is compiled
    // for both record types, so both branches must yield the same type for decltype(auto) to
    // deduce one.
    if (kind_ == CheckKind::File)
        return action(*project_.FSourceList[size_t(entry)]);
    return action(*project_.FSourceDirList[size_t(entry)]);
}

int CheckEntries::Count() const {
    return int(kind_ == CheckKind::File ? project_.FSourceList.size()
                                        : project_.FSourceDirList.size());
}

bool CheckEntries::IsDuplicate(int entry) const {
    // Folders always answer false; only file records carry the flag.
    return kind_ == CheckKind::File && project_.FSourceList[size_t(entry)]->Duplicate;
}

const QString& CheckEntries::SubjectPath(int entry) const {
    return kind_ == CheckKind::File ? project_.FSourceList[size_t(entry)]->DerivePath
                                    : folderSubjects_[size_t(entry)];
}

EntryView CheckEntries::View(int entry) const {
    const QString& path = SubjectPath(entry);
    // The path is tested as UTF-16 once here, and the result travels with the view, so every
    // pattern search over this path is told whether it was checked.
    return {&path, IsDuplicate(entry),
            QStringView(path).isValidUtf16() ? Regex::Subject::ValidUtf16
                                             : Regex::Subject::Unchecked};
}

QString CheckEntries::DisplayPath(int entry) const {
    // For folders this differs from SubjectPath: the display form of the folder rather than the
    // form the patterns see.
    return kind_ == CheckKind::File ? project_.FSourceList[size_t(entry)]->DerivePath
                                    : project_.FSourceDirList[size_t(entry)]->TargetDirForDisplay();
}

QString CheckEntries::Fill(int entry, const QString& text, const QString& prefix) const {
    return With(entry, [&](const auto& record) { return record.ParseRecord(text, prefix); });
}

bool CheckEntries::NamesFields(const QString& text, const QString& prefix) const {
    // Whether a name is a field does not depend on the record, and a blank record's
    // values never spell a field again.
    if (kind_ == CheckKind::File)
        return TSourceRec(0, QString(), QString(), 0, QDateTime(), QString(), false, false)
                   .ParseRecord(text, prefix) != text;
    return TSourceDirRec().ParseRecord(text, prefix) != text;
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
    // The folder is flagged and its own report line added before ExcludeFilesInDir handles the
    // files below it; the project's excluded count and size are not changed here.
    if (kind_ == CheckKind::Folder) {
        TSourceDirRec& folder = *project_.FSourceDirList[size_t(entry)];
        folder.Excluded = true;
        project_.ReportFolderRuleExclusion(folder.TargetDir);
        ExcludeFilesInDir(project_, folder.TargetDir);
        return;
    }
    TSourceRec& file = *project_.FSourceList[size_t(entry)];
    file.Excluded = true;
    // The count and size are added on each call; no test of an earlier exclusion is made here.
    project_.FExcludedCount += 1;
    project_.FExcludedSize += file.FileSize;
    // A path reported again adds no second line, since ReportMessage keeps only lines not already
    // listed.
    project_.ReportFileRuleExclusion(file.DerivePath);
}

void CheckEntries::AddFailure(int entry, const QString& text) {
    With(entry, [&](auto& record) {
        record.Failures += 1;
        // Failures are joined with CRLF, e.g. "a" then "b" gives "a\r\nb".
        record.FailText =
            record.FailText.isEmpty() ? text : record.FailText + QStringLiteral("\r\n") + text;
    });
}

void EntryViews::Read(int first, int end) {
    first_ = first;
    // The stretch is clamped to kSize entries: Read(0, 1000) caches 0 to 255, and At(300) then
    // reads that entry afresh.
    end_ = std::min(end, first + kSize);
    for (int e = first_; e < end_; ++e)
        views_[e - first_] = entries_.View(e);
}

} // namespace talvo
