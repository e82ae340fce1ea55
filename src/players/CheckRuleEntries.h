#pragma once
// The entries a check rule walks: the project's file entries or its folder entries, in
// list order, with the same questions asked of both. What the rules read is taken once
// per check into plain arrays, which the rules then read from several threads at once;
// what they mark goes to the project's records.
#include "players/CheckRuleKeys.h"
#include "support/Regex.h"

#include <QString>
#include <vector>

namespace talvo {

class TTalvoProject;

class CheckEntries {
public:
    CheckEntries(TTalvoProject& project, CheckKind kind);

    CheckKind Kind() const { return kind_; }
    int Count() const { return int(subjects_.size()); }
    // Duplicate files are never examined and never partners.
    bool IsDuplicate(int entry) const { return duplicates_[size_t(entry)]; }
    // What the patterns see: the target path of a file, the folder with a trailing "\"
    // (empty for the root).
    const QString& SubjectPath(int entry) const { return subjects_[size_t(entry)]; }
    Regex::Subject SubjectCheck(int entry) const { return subjectChecks_[size_t(entry)]; }
    QString DisplayPath(int entry) const;
    // The entry's template fields, their names written with prefix, filled into text.
    QString Fill(int entry, const QString& text, const QString& prefix = QString()) const;
    // Whether text names any template field of these entries (with prefix): when it
    // does not, Fill gives text itself for every entry.
    bool NamesFields(const QString& text, const QString& prefix = QString()) const;

    bool IsExcepted(int entry) const { return excepted_[size_t(entry)]; }
    void SetExcepted(int entry);
    bool IsExcluded(int entry) const;
    // Leaves the entry out of the copy (for a folder, every file below it that is not
    // excepted too) and notes it in the change report.
    void Exclude(int entry);
    void AddFailure(int entry, const QString& text);

private:
    template <class Action> decltype(auto) With(int entry, Action action) const;

    TTalvoProject& project_;
    CheckKind kind_;
    std::vector<QString> subjects_;
    std::vector<Regex::Subject> subjectChecks_;
    std::vector<bool> duplicates_;
    std::vector<bool> excepted_;
};

} // namespace talvo
