/*
 * Reads one numbered check rule into a CheckRule and judges entries against it. For each entry,
 * RuleJudge builds a subject, either a composed text or the entry's own path, and searches it with
 * the compiled pattern. Depending on the type, the match alone decides, the rule's test decides on
 * the captured groups, or RulePartners searches for a partner entry. A pattern that fails to
 * compile or search surfaces as CheckRuleError.
 */
#include "project/CheckRuleEntry.h"

#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

namespace {

// These pass when a partner is found; NOTSO, NOTPREV, NOTNEXT and NOTNEAR pass when none is.
bool WantsPartner(CheckType type) {
    return type == CheckType::Also || type == CheckType::Prev || type == CheckType::Next ||
           type == CheckType::Near;
}

// An entry that the pattern does not match passes every type but these.
bool MustMatch(CheckType type) {
    // Relies on the enum order: ALL, EVERY, ANY, ONE and FIRST fail an entry the pattern misses.
    return type <= CheckType::First;
}

} // namespace

CheckRule CheckRule::Read(const TTalvoProject& project, const CheckRuleKeys& keys) {
    CheckRule rule;
    rule.number = keys.Number();
    rule.kind = keys.Kind();
    rule.type = keys.Type();
    rule.tone = keys.Tone();
    rule.pattern = keys.Read("Rule");
    rule.text = project.ParseRecord(keys.Text(rule.pattern));
    rule.comp = keys.Read("Comp");
    rule.test = keys.Read("Test");
    rule.akin = keys.Akin();
    rule.also = keys.Read("Also");
    rule.aCom = keys.Read("ACom");
    return rule;
}

bool CheckRule::Runs() const {
    return IsJudgingType(type) && ToneMayRun(tone) && !pattern.isEmpty();
}

bool CheckRule::Excepts() const {
    return type == CheckType::Except && ToneMayRun(tone) && !pattern.isEmpty();
}

Regex CompileCheckPattern(const QString& pattern, Regex::Use use) {
    Regex regex(pattern, Regex::Case::Insensitive, use);
    if (!regex.IsValid())
        throw CheckRuleError();
    return regex;
}

RuleJudge::RuleJudge(const TTalvoProject& project, const CheckRule& rule, const Regex& pattern,
                     const CheckEntries& entries, const CheckEntries& partners)
    : rule_(rule), entries_(entries), pattern_(pattern), composes_(entries.NamesFields(rule.comp)),
      test_(project, rule.test, entries, pattern_.GroupCount()),
      partners_(rule, partners, pattern_.GroupCount()) {}

// The composition when it gives a text, else the entry's own path (whose check the
// caller knows).
QStringView RuleJudge::Subject(int entry, const EntryView& view, Regex::Subject& check) {
    if (composes_)
        composed_ = entries_.Fill(entry, rule_.comp);
    const QString& composition = composes_ ? composed_ : rule_.comp;
    // Only the bare path has a known UTF-16 check; a composed text was never tested.
    check = composition.isEmpty() ? view.check : Regex::Subject::Unchecked;
    return composition.isEmpty() ? *view.path : composition;
}

bool RuleJudge::CheckTargetEntry(int entry, const EntryViews& views) {
    Regex::Subject check;
    const QStringView subject = Subject(entry, views.At(entry), check);
    const bool neighbour = IsNeighbourType(rule_.type);
    // Groups are captured only when something reads them, the partner search or a non-empty test.
    RegexGroups* groups = neighbour || !test_.IsEmpty() ? &groups_ : nullptr;
    const Regex::Found found = pattern_.Find(subject, groups, check);
    if (found == Regex::Found::Failed)
        throw CheckRuleError();
    if (found == Regex::Found::No)
        return !MustMatch(rule_.type);
    const QString& test = test_.Expand(entry, groups_);
    if (neighbour)
        return partners_.Found(entry, groups_, test, test_, views) == WantsPartner(rule_.type);
    const bool holds = test_.Holds(test);
    // NONE inverts the test for a matching entry, while an entry it does not match passes it.
    return rule_.type == CheckType::None ? !holds : holds;
}

} // namespace talvo
