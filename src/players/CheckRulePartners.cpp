/*
 * Searches for a neighbour rule's partner entries, keeping per rule what can be reused between
 * entries. The constructor parses the "Also" template and decides once whether aCom names partner
 * fields. PatternFor builds the "Also" pattern once when it has no group fields. Otherwise it
 * compiles each filled text and keeps it in a map that is emptied at 256 entries. Found scans the
 * partner window, asks Subject what each partner shows, and hands each partner's filled test to
 * RuleTest. Found writes composed_ and partnerGroups_, so calls on one object must not overlap.
 */
#include "players/CheckRulePartners.h"

#include "players/CheckRuleEntries.h"
#include "players/CheckRuleEntry.h"
#include "players/CheckRuleTest.h"
#include "players/CheckRules.h"

#include <algorithm>

namespace talvo {

namespace {

// Enough for the distinct partner patterns of any sensible rule; past it they are
// compiled again.
constexpr size_t kRememberedPatterns = 256;

const QString kPartnerPrefix = QStringLiteral("A");

// The entry indexes where a neighbour rule looks for a partner, before the entry itself
// is taken out.
struct Window {
    int first;
    int last;
};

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

} // namespace

RulePartners::RulePartners(const CheckRule& rule, const CheckEntries& partners, int groupCount)
    : rule_(rule), partners_(partners), also_(rule.also, groupCount),
      composes_(partners.NamesFields(rule.aCom, kPartnerPrefix)) {}

const Regex& RulePartners::PatternFor(const RegexGroups& groups) {
    if (!also_.HasFields()) {
        // The fixed pattern is built on first use. An invalid one throws on each call.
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
        // When the cache is full it is emptied completely, not trimmed, and then refilled.
        if (filledPatterns_.size() >= kRememberedPatterns)
            filledPatterns_.clear();
        known =
            filledPatterns_.try_emplace(text, CompileCheckPattern(text, Regex::Use::Once)).first;
    }
    return known->second;
}

QStringView RulePartners::Subject(int partner, Regex::Subject& check) {
    check = Regex::Subject::Unchecked;
    // The returned view points into composed_ and stays valid only until the next call. A composed
    // or constant subject is passed as Unchecked.
    if (composes_) {
        composed_ = partners_.Fill(partner, rule_.aCom, kPartnerPrefix);
        return composed_;
    }
    // When aCom names no fields, every partner shows the same text.
    if (!rule_.aCom.isEmpty())
        return rule_.aCom;
    check = partners_.SubjectCheck(partner);
    return partners_.SubjectPath(partner);
}

bool RulePartners::Found(int entry, const RegexGroups& groups, const QString& test,
                         RuleTest& tests) {
    const Regex& pattern = PatternFor(groups);
    const Window window = PartnerWindow(rule_, entry, partners_.Count());
    for (int p = window.first; p <= window.last; ++p) {
        if ((rule_.akin == rule_.kind && p == entry) || partners_.IsDuplicate(p))
            continue;
        Regex::Subject check;
        const QStringView subject = Subject(p, check);
        // The groups of the partner's match land in partnerGroups_, reused for each partner.
        const Regex::Found found = pattern.Find(subject, &partnerGroups_, check);
        if (found == Regex::Found::Failed)
            throw CheckRuleError();
        if (found == Regex::Found::No)
            continue;
        // Group fields in the test use the letter 'A', matching the pattern's group count.
        const GroupTemplate partnerTest(partners_.Fill(p, test, kPartnerPrefix),
                                        pattern.GroupCount(), u'A');
        if (tests.Holds(partnerTest.Fill(
                [&](QString& result, int n) { AppendGroup(result, partnerGroups_, n); })))
            return true;
    }
    return false;
}

} // namespace talvo
