#pragma once
// Judging entries for one check rule: the rule's pattern, its test expression, and for
// the neighbour types the search for a partner entry.
#include "project/CheckRuleEntries.h"
#include "project/CheckRuleKeys.h"
#include "project/CheckRulePartners.h"
#include "project/CheckRuleTest.h"
#include "support/Regex.h"

#include <QString>

namespace talvo {

class TTalvoProject;

// What a rule is, read once per check.
struct CheckRule {
    int number = 0;
    CheckKind kind = CheckKind::File;
    CheckType type = CheckType::All;
    CheckTone tone = CheckTone::Error;
    QString pattern;
    QString text; // the description, with the project's fields filled in
    QString comp;
    QString test; // as written, fields not yet filled in
    CheckKind akin = CheckKind::File;
    QString also;
    QString aCom;

    // Only for a rule that exists.
    static CheckRule Read(const TTalvoProject& project, const CheckRuleKeys& keys);
    // A judging type whose tone may run and that has a pattern.
    bool Runs() const;
    // An EXCEPT rule whose tone may run and that has a pattern.
    bool Excepts() const;
};

// Compiles a pattern without regard to case; throws CheckRuleError when it does not.
Regex CompileCheckPattern(const QString& pattern, Regex::Use use = Regex::Use::Often);

// Judges entries for one rule that runs, during one check and from one thread: what the
// test expressions gave is remembered.
class RuleJudge {
public:
    // pattern: the rule's pattern, compiled.
    RuleJudge(const TTalvoProject& project, const CheckRule& rule, const Regex& pattern,
              const CheckEntries& entries, const CheckEntries& partners);

    // Whether the entry passes the rule; views: a stretch of the rule's entries that
    // holds it. Throws CheckRuleError.
    bool CheckTargetEntry(int entry, const EntryViews& views);

private:
    QStringView Subject(int entry, const EntryView& view, Regex::Subject& check);

    const CheckRule& rule_;
    const CheckEntries& entries_;
    const Regex& pattern_;
    bool composes_; // the composition differs from entry to entry
    RuleTest test_;
    RulePartners partners_;
    QString composed_;
    RegexGroups groups_;
};

} // namespace talvo
