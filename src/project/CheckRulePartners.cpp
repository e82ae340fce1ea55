/*
 * Finds a partner entry for the neighbour-type rules. The ALSO pattern may refer to groups of the
 * main match: PatternFor compiles a pattern without such references once, and otherwise compiles
 * each filled text and remembers up to kRememberedPatterns of them. Found walks a window of
 * partner entries, builds each partner's subject from ACom with "A"-prefixed fields, from ACom
 * itself or from the partner's path, searches it, and on a match checks the rule's test against
 * that partner. composed_, partnerGroups_ and the remembered patterns are reused from call to call
 * without locking, so one object serves one thread.
 */
#include "project/CheckRulePartners.h"

#include "project/CheckRuleEntries.h"
#include "project/CheckRuleEntry.h"
#include "project/CheckRuleTest.h"
#include "project/CheckRules.h"

#include <algorithm>

namespace talvo {

namespace {

// Enough for the distinct partner patterns of any sensible rule; past it they are
// compiled again.
constexpr size_t kRememberedPatterns = 256;

// Marks partner fields in ACom and in the test, apart from the entry's own fields.
const QString kPartnerPrefix = QStringLiteral("A");

// The entry indexes where a neighbour rule looks for a partner, before the entry itself
// is taken out.
struct Window {
    int first;
    int last;
};

Window PartnerWindow(const CheckRule& rule, int entry, int count) {
    Window window{0, count - 1};
    // Across kinds the window stays the whole partner list; only same-kind rules look at
    // neighbours.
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
    // Clamping can empty the window: PREV at entry 0 gives {0, -1}, so no partner is found, PREV
    // fails and NOTPREV passes. NEAR at entry 5 of 10 gives 4 to 6, and Found skips 5.
    return {std::max(window.first, 0), std::min(window.last, count - 1)};
}

} // namespace

RulePartners::RulePartners(const CheckRule& rule, const CheckEntries& partners, int groupCount)
    : rule_(rule), partners_(partners), also_(rule.also, groupCount),
      composes_(partners.NamesFields(rule.aCom, kPartnerPrefix)) {}

const Regex& RulePartners::PatternFor(const RegexGroups& groups) {
    if (!also_.HasFields()) {
        // Compiled on first use; a pattern that does not compile throws on every call.
        if (!fixedPattern_)
            fixedPattern_.emplace(rule_.also);
        if (!fixedPattern_->IsValid())
            throw CheckRuleError();
        return *fixedPattern_;
    }
    const QString text =
        also_.Fill([&](QString& result, int n) { AppendGroup(result, groups, n); });
    auto known = filledPatterns_.find(text);
    if (known == filledPatterns_.end()) {
        // When full, all remembered patterns are dropped at once rather than one at a time.
        if (filledPatterns_.size() >= kRememberedPatterns)
            filledPatterns_.clear();
        known =
            filledPatterns_.try_emplace(text, CompileCheckPattern(text, Regex::Use::Once)).first;
    }
    return known->second;
}

QStringView RulePartners::Subject(int partner, const EntryView& view, Regex::Subject& check) {
    // Composed or literal ACom text was never checked as UTF-16; only the bare path carries its
    // check.
    check = Regex::Subject::Unchecked;
    if (composes_) {
        composed_ = partners_.Fill(partner, rule_.aCom, kPartnerPrefix);
        return composed_;
    }
    if (!rule_.aCom.isEmpty())
        return rule_.aCom;
    check = view.check;
    return *view.path;
}

// Whether the test holds for a partner that matched: the test with its fields filled in
// from the partner and "{{A<n>}}" from its groups.
bool RulePartners::Holds(int partner, const QString& test, const Regex& pattern, RuleTest& tests) {
    // An empty test lets any matching partner count; partnerGroups_ is not filled in that case.
    if (test.isEmpty())
        return true;
    // Two stages: the partner's record fields with prefix "A" first, then "{{A<n>}}" from the
    // groups of the partner's match.
    const GroupTemplate partnerTest(partners_.Fill(partner, test, kPartnerPrefix),
                                    pattern.GroupCount(), u'A');
    return tests.Holds(
        partnerTest.Fill([&](QString& result, int n) { AppendGroup(result, partnerGroups_, n); }));
}

bool RulePartners::Found(int entry, const RegexGroups& groups, const QString& test, RuleTest& tests,
                         const EntryViews& near) {
    const Regex& pattern = PatternFor(groups);
    const bool sameKind = rule_.akin == rule_.kind;
    const Window window = PartnerWindow(rule_, entry, partners_.Count());
    for (int p = window.first; p <= window.last; ++p) {
        // A same-kind entry is never its own partner.
        if (sameKind && p == entry)
            continue;
        // Same-kind partners come from the rule's own entries, so the cached stretch may hold
        // them; others are read afresh.
        const EntryView view = sameKind ? near.At(p) : partners_.View(p);
        if (view.duplicate)
            continue;
        Regex::Subject check;
        const QStringView subject = Subject(p, view, check);
        const Regex::Found found =
            pattern.Find(subject, test.isEmpty() ? nullptr : &partnerGroups_, check);
        if (found == Regex::Found::Failed)
            throw CheckRuleError();
        // The first partner that matches and passes the test ends the search.
        if (found == Regex::Found::Yes && Holds(p, test, pattern, tests))
            return true;
    }
    return false;
}

} // namespace talvo
