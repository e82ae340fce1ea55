/*
 * Fills in and evaluates a check rule's test for each entry. The constructor decides once whether
 * the test names entry fields. If it does not, the project's options are filled in once and kept
 * as a template, so Expand only writes the escaped groups into one reused string. Holds remembers
 * each expanded text's value.
 */
#include "project/CheckRuleTest.h"

#include "players/Evaluate.h"
#include "project/CheckRuleEntries.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"

namespace talvo {

namespace {

// Enough for the distinct tests of any sensible rule; past it the values start again.
constexpr qsizetype kRememberedValues = 4096;

} // namespace

RuleTest::RuleTest(const TTalvoProject& project, const QString& test, const CheckEntries& entries,
                   int groupCount)
    : project_(project), entries_(entries), test_(test), groupCount_(groupCount),
      namesEntryFields_(entries.NamesFields(test)) {
    if (!namesEntryFields_)
        withOptions_ = GroupTemplate(project.ParseProjectOptions(test), groupCount);
}

const QString& RuleTest::Expand(int entry, const RegexGroups& groups) {
    if (test_.isEmpty())
        return test_;
    const auto append = [&](QString& text, int n) { AppendGroup(text, groups, n); };
    if (!namesEntryFields_) {
        withOptions_.FillInto(expanded_, append);
    } else {
        // Entry fields differ from entry to entry, so the options are read and the template is
        // built anew on each call.
        const QString withFields = project_.ParseProjectOptions(entries_.Fill(entry, test_));
        GroupTemplate(withFields, groupCount_).FillInto(expanded_, append);
    }
    return expanded_;
}

bool RuleTest::Holds(const QString& expanded) {
    if (expanded.isEmpty())
        return true;
    const auto known = values_.constFind(expanded);
    if (known != values_.constEnd())
        return *known;
    // Dropping the whole cache past the limit bounds its memory, and texts seen again are simply
    // evaluated again.
    if (values_.size() >= kRememberedValues)
        values_.clear();
    try {
        return *values_.insert(expanded, IsTrueText(expanded));
    } catch (const ExpressionTooDeep&) {
        throw CheckRuleError();
    }
}

void AppendGroup(QString& text, const RegexGroups& groups, int n) {
    AppendEscapedForRegex(text, groups.Group(n));
}

} // namespace talvo
