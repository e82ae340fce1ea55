#pragma once
// The entries a check rule walks: the project's file entries or its folder entries, in
// list order, with the same questions asked of both.
#include "players/CheckRuleKeys.h"

#include <QString>

namespace talvo {

class TTalvoProject;

class CheckEntries {
public:
    CheckEntries(TTalvoProject& project, CheckKind kind);

    CheckKind Kind() const { return kind_; }
    int Count() const;
    // Duplicate files are never examined and never partners.
    bool IsDuplicate(int entry) const;
    // What the patterns see: the target path of a file, the folder with a trailing "\"
    // (empty for the root).
    QString SubjectPath(int entry) const;
    QString DisplayPath(int entry) const;
    // The entry's template fields, their names written with prefix, filled into text.
    QString Fill(int entry, const QString& text, const QString& prefix = QString()) const;

    bool IsExcepted(int entry) const;
    void SetExcepted(int entry);
    bool IsExcluded(int entry) const;
    // Leaves the entry out of the copy (for a folder, every file below it that is not
    // excepted too) and notes it in the change report.
    void Exclude(int entry);
    void AddFailure(int entry, const QString& text);
    // No failures, not excepted, not excluded.
    void Reset(int entry);

private:
    template <class Action> decltype(auto) With(int entry, Action action) const;

    TTalvoProject& project_;
    CheckKind kind_;
};

} // namespace talvo
