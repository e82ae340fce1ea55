/*
 * Builds, for one check, a snapshot of the project's file records or folder records and answers
 * the rules' questions about them by index. The constructor copies each entry's subject path, its
 * UTF-16 mark, and its duplicate and excepted flags into parallel vectors once, and reads are
 * served from those copies. Marks go through With, which picks FSourceList or FSourceDirList by
 * kind, straight to the project's records. Excluding a folder also excludes the files below it
 * through ExcludeFilesInDir.
 */
#include "players/CheckRuleEntries.h"

#include "players/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

namespace {

// Valid UTF-16 subjects get ValidUtf16 and all others Unchecked; the mark is later handed to the
// regex together with the subject.
Regex::Subject CheckOf(const QString& subject) {
    return QStringView(subject).isValidUtf16() ? Regex::Subject::ValidUtf16
                                               : Regex::Subject::Unchecked;
}

} // namespace

CheckEntries::CheckEntries(TTalvoProject& project, CheckKind kind)
    : project_(project), kind_(kind) {
    // The count comes from the list that matches the kind. All four vectors are filled in
    // lockstep, so index e names the same entry in each of them.
    const size_t count =
        kind == CheckKind::File ? project.FSourceList.size() : project.FSourceDirList.size();
    subjects_.reserve(count);
    subjectChecks_.reserve(count);
    duplicates_.reserve(count);
    excepted_.reserve(count);
    for (size_t e = 0; e < count; ++e) {
        if (kind == CheckKind::File) {
            const TSourceRec& file = *project.FSourceList[e];
            subjects_.push_back(file.DerivePath);
            duplicates_.push_back(file.Duplicate);
            excepted_.push_back(file.Excepted);
        } else {
            const TSourceDirRec& folder = *project.FSourceDirList[e];
            subjects_.push_back(folder.TargetDirForRules());
            // Folder entries are never duplicates, so IsDuplicate is false for every folder.
            duplicates_.push_back(false);
            excepted_.push_back(folder.Excepted);
        }
        // The mark is computed from the stored subject, which is the rules' form of the path and
        // not the display form.
        subjectChecks_.push_back(CheckOf(subjects_.back()));
    }
}

// File and folder records share the fields the rules mark.
template <class Action> decltype(auto) CheckEntries::With(int entry, Action action) const {
    if (kind_ == CheckKind::File)
        return action(*project_.FSourceList[size_t(entry)]);
    return action(*project_.FSourceDirList[size_t(entry)]);
}

QString CheckEntries::DisplayPath(int entry) const {
    // For a file, the display path is its subject. A folder is shown by TargetDirForDisplay, while
    // the patterns see TargetDirForRules.
    return kind_ == CheckKind::File ? subjects_[size_t(entry)]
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

void CheckEntries::SetExcepted(int entry) {
    // The snapshot flag and the record are both set, so later IsExcepted reads and
    // ExcludeFilesInDir, which reads the record, agree.
    excepted_[size_t(entry)] = true;
    With(entry, [](auto& record) { record.Excepted = true; });
}

bool CheckEntries::IsExcluded(int entry) const {
    return With(entry, [](const auto& record) { return record.Excluded; });
}

void CheckEntries::Exclude(int entry) {
    // The folder itself adds nothing to FExcludedCount or FExcludedSize. Only the files that
    // ExcludeFilesInDir takes below it are counted.
    if (kind_ == CheckKind::Folder) {
        TSourceDirRec& folder = *project_.FSourceDirList[size_t(entry)];
        folder.Excluded = true;
        project_.ReportFolderRuleExclusion(folder.TargetDir);
        ExcludeFilesInDir(project_, folder.TargetDir);
        return;
    }
    TSourceRec& file = *project_.FSourceList[size_t(entry)];
    file.Excluded = true;
    // Each excluded file adds one to the count and its FileSize to the total.
    project_.FExcludedCount += 1;
    project_.FExcludedSize += file.FileSize;
    project_.ReportFileRuleExclusion(file.DerivePath);
}

void CheckEntries::AddFailure(int entry, const QString& text) {
    With(entry, [&](auto& record) {
        record.Failures += 1;
        // Texts are joined with CRLF. For example, "a" followed by "b" gives "a\r\nb", and
        // Failures becomes 2.
        record.FailText =
            record.FailText.isEmpty() ? text : record.FailText + QStringLiteral("\r\n") + text;
    });
}

} // namespace talvo
