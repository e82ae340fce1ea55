#pragma once
// Walking the check rules over their entries, a stretch of entries at a time: a stretch
// is read from memory once while every rule of its kind judges it, and the stretches are
// shared among several threads. Nothing is marked here; what the rules found is applied
// afterwards in the order of rules and entries, so a check gives the same results
// whatever the threads did.
#include <vector>

namespace talvo {

class CheckEntries;
class TTalvoProject;
struct CheckRule;

// What one rule found, in list order.
struct RuleFindings {
    // A rule that runs: its walk over the entries until it ended.
    int passed = 0;
    std::vector<int> failed; // excepted entries too
    bool broken = false;     // a pattern or the test failed, and the walk ended there
    // An EXCEPT rule: the entries it matches, and those it failed to be matched against.
    std::vector<int> matched;
    std::vector<int> unmatchable;
};

// One findings per rule, in the order of rules. The entries must not change meanwhile.
std::vector<RuleFindings> WalkRules(const TTalvoProject& project,
                                    const std::vector<CheckRule>& rules, const CheckEntries& files,
                                    const CheckEntries& folders);

} // namespace talvo
