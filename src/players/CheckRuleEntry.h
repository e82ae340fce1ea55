#pragma once
// Judging one entry for one check rule: the rule's pattern, its test expression, and for
// the neighbour types the search for a partner entry.
#include "players/CheckRuleKeys.h"
#include "support/Regex.h"

#include <QString>
#include <optional>

namespace talvo {

class TTalvoProject;

// What a rule needs while it walks the entries, read once per run.
struct CheckRule {
    int number = 0;
    CheckKind kind = CheckKind::File;
    CheckType type = CheckType::All;
    CheckTone tone = CheckTone::Error;
    QString test; // as written, fields not yet filled in
    CheckKind akin = CheckKind::File;
    QString also;
    QString aCom;

    static CheckRule Read(const CheckRuleKeys& keys);
};

// A pattern that does not compile or fails while matching: the rule's result becomes
// "[badregex]".
struct CheckPatternError {};

Regex CompileCheckPattern(const QString& pattern, Regex::Use use = Regex::Use::Often);
std::optional<RegexMatch> MatchCheckPattern(const Regex& pattern, const QString& subject);

// Whether the entry passes the rule. composed: the rule's composition for the entry,
// matched in place of subjectPath when not empty. Throws CheckPatternError.
bool CheckTargetEntry(TTalvoProject& project, const CheckRule& rule, int entry,
                      const QString& composed, const QString& subjectPath, const Regex& pattern);

// "{{A<n>}}" (any case) replaced by group n of a partner's match, made literal.
QString FillPartnerGroups(const QString& text, const QStringList& groups);

} // namespace talvo
