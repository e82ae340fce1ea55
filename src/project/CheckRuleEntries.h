#pragma once
// The entries a check rule walks: the project's file entries or its folder entries, in
// list order, with the same questions asked of both. Several threads may ask at once
// while nothing is marked.
#include "project/CheckRuleKeys.h"
#include "support/Regex.h"

#include <QString>
#include <vector>

namespace talvo {

class TTalvoProject;

// What every rule reads of an entry.
struct EntryView {
    const QString* path = nullptr; // the subject path
    bool duplicate = false;
    Regex::Subject check = Regex::Subject::Unchecked; // of the path
};

class CheckEntries {
public:
    CheckEntries(TTalvoProject& project, CheckKind kind);

    CheckKind Kind() const { return kind_; }
    int Count() const;
    // Duplicate files are never examined and never partners.
    bool IsDuplicate(int entry) const;
    // What the patterns see: the target path of a file, the folder with a trailing "\"
    // (empty for the root).
    const QString& SubjectPath(int entry) const;
    // Reads the entry's record and looks through its path once.
    EntryView View(int entry) const;
    QString DisplayPath(int entry) const;
    // The entry's template fields, their names written with prefix, filled into text.
    QString Fill(int entry, const QString& text, const QString& prefix = QString()) const;
    // Whether text names any template field of these entries (with prefix): when it
    // does not, Fill gives text itself for every entry.
    bool NamesFields(const QString& text, const QString& prefix = QString()) const;

    bool IsExcepted(int entry) const;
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
    std::vector<QString> folderSubjects_;
};

// The views of a stretch of entries that every rule then judges, read once; an entry
// outside the stretch is read when asked for.
class EntryViews {
public:
    static constexpr int kSize = 256;

    explicit EntryViews(const CheckEntries& entries) : entries_(entries) {}

    void Read(int first, int end);
    EntryView At(int entry) const {
        return entry >= first_ && entry < end_ ? views_[entry - first_] : entries_.View(entry);
    }

private:
    const CheckEntries& entries_;
    int first_ = 0;
    int end_ = 0;
    EntryView views_[kSize];
};

} // namespace talvo
