#pragma once
// The neighbour rule types (ALSO, NOTSO, PREV, NOTPREV, NEXT, NOTNEXT, NEAR, NOTNEAR): the
// search for a partner entry that matches the rule's partner pattern "Check<i>Also" and
// satisfies the rule's test.
#include "project/CheckRuleKeys.h"
#include "support/Regex.h"

#include <QString>
#include <optional>
#include <unordered_map>

namespace talvo {

class CheckEntries;
class EntryViews;
class RuleTest;
struct EntryView;
struct CheckRule;

class RulePartners {
public:
    // groupCount: the groups of the rule's own pattern.
    RulePartners(const CheckRule& rule, const CheckEntries& partners, int groupCount);

    // Whether a partner of the entry is found; groups: the entry's match, test: its
    // expanded test, near: a stretch of the rule's own entries that holds the entry.
    // Throws CheckRuleError.
    bool Found(int entry, const RegexGroups& groups, const QString& test, RuleTest& tests,
               const EntryViews& near);

private:
    // The partner pattern for the entry's groups, compiled once for each text it takes.
    const Regex& PatternFor(const RegexGroups& groups);
    QStringView Subject(int partner, const EntryView& view, Regex::Subject& check);
    bool Holds(int partner, const QString& test, const Regex& pattern, RuleTest& tests);

    const CheckRule& rule_;
    const CheckEntries& partners_;
    GroupTemplate also_;
    bool composes_; // the partner composition differs from partner to partner
    std::optional<Regex> fixedPattern_;
    std::unordered_map<QString, Regex> filledPatterns_;
    QString composed_;
    RegexGroups partnerGroups_;
};

} // namespace talvo
