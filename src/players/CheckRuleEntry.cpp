/*
 * Decides whether one entry passes one check rule. CheckTargetEntry matches the rule's pattern
 * against the composed text, or against the subject path when nothing is composed. A miss is
 * settled by the rule type alone. A hit has its groups filled into the rule's test, which must
 * then hold. For neighbour types, PartnerFound looks for a partner entry that matches the "Also"
 * pattern and whose own filled test holds. A pattern that cannot compile or fails while matching
 * raises CheckPatternError.
 */
#include "players/CheckRuleEntry.h"

#include "players/CheckRuleEntries.h"
#include "players/CheckRules.h"
#include "players/Evaluate.h"
#include "project/TalvoProject.h"

#include <algorithm>

namespace talvo {

namespace {

// The entry indexes where a neighbour rule looks for a partner, before the entry itself
// is taken out.
struct Window {
    int first;
    int last;
};

// Same-kind Prev, Next and Near rules look only at adjacent indexes; every other rule looks at the
// whole partner list. The window is then clamped. For example, Near at entry 0 with 5 entries
// gives {-1,1}, clamped to {0,1}. Next at entry 4 gives {4,4} after clamping, which is the entry
// itself and is skipped. Zero entries give {0,-1}, so the loop never runs.
Window PartnerWindow(const CheckRule& rule, int entry, int count) {
    Window window{0, count - 1};
    if (rule.akin == rule.kind) {
        switch (rule.type) {
        case CheckType::Prev:
        case CheckType::NotPrev:
            window = {entry - 1, entry - 1};
            break;
        case CheckType::Next:
        case CheckType::NotNext:
            window = {entry + 1, entry + 1};
            break;
        case CheckType::Near:
        case CheckType::NotNear:
            window = {entry - 1, entry + 1};
            break;
        default:
            break;
        }
    }
    return {std::max(window.first, 0), std::min(window.last, count - 1)};
}

// The Not variants pass when no partner is found; these four pass when one is.
bool WantsPartner(CheckType type) {
    return type == CheckType::Also || type == CheckType::Prev || type == CheckType::Next ||
           type == CheckType::Near;
}

// An entry that the pattern does not match passes every type but these.
bool MustMatch(CheckType type) {
    // This relies on CheckType's order: only the values up to First require a match.
    return type <= CheckType::First;
}

QString ExpandTest(const TTalvoProject& project, const CheckEntries& entries, int entry,
                   const QString& test, const QStringList& groups) {
    // An empty test stays empty and counts as holding.
    if (test.isEmpty())
        return test;
    // Entry fields are filled first, then project options, then the match groups. The groups are
    // escaped so that they act as literal text in a pattern.
    const QString fields = project.ParseProjectOptions(entries.Fill(entry, test));
    return FillGroups(fields, groups, EscapeForRegex);
}

bool PartnerFound(TTalvoProject& project, const CheckRule& rule, int entry, const QString& test,
                  const QStringList& groups) {
    // A fresh snapshot of the partner kind is built on each call.
    const CheckEntries partners(project, rule.akin);
    // The entry's groups are written into the "Also" pattern as literals, so one rule can look for
    // a different partner per entry.
    const Regex pattern =
        CompileCheckPattern(FillGroups(rule.also, groups, EscapeForRegex), Regex::Use::Once);
    const Window window = PartnerWindow(rule, entry, partners.Count());
    const QString prefix = QStringLiteral("A");
    for (int p = window.first; p <= window.last; ++p) {
        // An entry is never its own partner, and duplicates are never partners.
        if ((rule.akin == rule.kind && p == entry) || partners.IsDuplicate(p))
            continue;
        // When aCom is set, the partner's fields, named with prefix "A", are filled into aCom, and
        // that result replaces its path.
        const QString subject =
            rule.aCom.isEmpty() ? partners.SubjectPath(p) : partners.Fill(p, rule.aCom, prefix);
        const std::optional<RegexMatch> match = MatchCheckPattern(pattern, subject);
        if (!match)
            continue;
        // The test is filled twice: the partner's fields under prefix "A" first, then "{{A<n>}}"
        // with the groups of the partner's match.
        const QString partnerTest =
            FillPartnerGroups(partners.Fill(p, test, prefix), match->groups);
        // The first partner whose test is empty or true ends the search.
        if (partnerTest.isEmpty() || IsTrueText(partnerTest))
            return true;
    }
    return false;
}

} // namespace

CheckRule CheckRule::Read(const CheckRuleKeys& keys) {
    CheckRule rule;
    rule.number = keys.Number();
    rule.kind = keys.Kind();
    rule.type = keys.Type();
    rule.tone = keys.Tone();
    rule.test = keys.Read("Test");
    rule.akin = keys.Akin();
    rule.also = keys.Read("Also");
    rule.aCom = keys.Read("ACom");
    return rule;
}

Regex CompileCheckPattern(const QString& pattern, Regex::Use use) {
    Regex regex(pattern, Regex::Case::Insensitive, use);
    if (!regex.IsValid())
        throw CheckPatternError();
    return regex;
}

std::optional<RegexMatch> MatchCheckPattern(const Regex& pattern, const QString& subject) {
    bool failed = false;
    std::optional<RegexMatch> match = pattern.Match(subject, &failed);
    // A failed match is an error, not a miss. It ends the rule instead of counting the entry as
    // unmatched.
    if (failed)
        throw CheckPatternError();
    return match;
}

bool CheckTargetEntry(TTalvoProject& project, const CheckRule& rule, int entry,
                      const QString& composed, const QString& subjectPath, const Regex& pattern) {
    const std::optional<RegexMatch> match =
        MatchCheckPattern(pattern, composed.isEmpty() ? subjectPath : composed);
    // An unmatched entry passes unless its type must match.
    if (!match)
        return !MustMatch(rule.type);
    const CheckEntries entries(project, rule.kind);
    const QString test = ExpandTest(project, entries, entry, rule.test, match->groups);
    if (IsNeighbourType(rule.type))
        return PartnerFound(project, rule, entry, test, match->groups) == WantsPartner(rule.type);
    const bool holds = test.isEmpty() || IsTrueText(test);
    // For None, a holding test means failure.
    return rule.type == CheckType::None ? !holds : holds;
}

QString FillPartnerGroups(const QString& text, const QStringList& groups) {
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        // A placeholder opens with "{{A" or "{{a". Because end - i stays under 9, at most 6 digits
        // follow.
        const QStringView head = QStringView(text).mid(i, 3);
        const bool opens = head == QLatin1String("{{A") || head == QLatin1String("{{a");
        qsizetype end = i + 3;
        while (opens && end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - i < 9)
            ++end;
        // With no digits the group is -1, so "{{A}}" is copied character by character.
        const int group = opens && end > i + 3 ? text.mid(i + 3, end - i - 3).toInt() : -1;
        // For example, "{{A2}}" with three groups becomes escaped groups[2], and i jumps past the
        // closing braces. A group number out of range, or one without "}}", is copied literally.
        if (group >= 0 && group < groups.size() &&
            QStringView(text).mid(end, 2) == QLatin1String("}}")) {
            result += EscapeForRegex(groups[group]);
            i = end + 2;
            continue;
        }
        result += text[i];
        ++i;
    }
    return result;
}

} // namespace talvo
