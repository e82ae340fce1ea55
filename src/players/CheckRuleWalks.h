#pragma once
// Walking the check rules over their entries: what each rule finds, for all rules at once
// on several threads. Nothing is marked here; the findings are applied afterwards in the
// order of the rules, so a check gives the same results whatever the threads did.
#include <vector>

namespace talvo {

class CheckEntries;
class TTalvoProject;
struct CheckRule;

struct RuleWalk {
    int passed = 0;
    std::vector<int> failed; // failing entries that are not excepted, in list order
    bool broken = false;     // a pattern or the test failed, and the walk ended there
};

// One walk per rule, in the order of rules. The entries must not change meanwhile.
std::vector<RuleWalk> WalkRules(const TTalvoProject& project, const std::vector<CheckRule>& rules,
                                const CheckEntries& files, const CheckEntries& folders);

} // namespace talvo
