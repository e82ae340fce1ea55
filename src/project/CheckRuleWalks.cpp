#include "project/CheckRuleWalks.h"

#include "players/ParallelWork.h"
#include "project/CheckRuleEntry.h"
#include "project/CheckRules.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>

namespace talvo {

namespace {

// Entries judged together: their paths stay in the processor's cache while every rule
// reads them.
constexpr int kStretchSize = EntryViews::kSize;

struct Stretch {
    CheckKind kind;
    int index; // among the stretches of its kind
    int first;
    int end;
};

// What a rule found in one stretch; ended: its walk ended there.
struct StretchFindings {
    RuleFindings found;
    bool ended = false;
};

// The walk of all rules: their patterns, the stretches, and what each rule found in each
// of them. Each core's thread takes the next piece of work until none is left: the
// patterns to compile first, then the stretches.
class RulePass {
public:
    RulePass(const TTalvoProject& project, const std::vector<CheckRule>& rules,
             const CheckEntries& files, const CheckEntries& folders);

    void Run();
    std::vector<RuleFindings> Findings() const;

private:
    friend class StretchWalker;

    const CheckEntries& EntriesOf(CheckKind kind) const {
        return kind == CheckKind::File ? files_ : folders_;
    }
    void AddStretches(CheckKind kind);
    // Compiled once, by the first thread that asks; nothing when it does not compile.
    const Regex* PatternOf(size_t rule);
    void TakeWork();

    const TTalvoProject& project_;
    const std::vector<CheckRule>& rules_;
    const CheckEntries& files_;
    const CheckEntries& folders_;
    std::vector<std::optional<Regex>> patterns_;
    std::unique_ptr<std::once_flag[]> compiled_;
    std::vector<Stretch> stretches_;
    std::atomic<size_t> nextWork_{0};
    std::vector<std::vector<StretchFindings>> findings_; // by rule, then stretch of its kind
    // The first stretch where a rule's walk ended: later ones need not be walked.
    std::unique_ptr<std::atomic<int>[]> endedAt_;
};

// One thread's share of the pass, with its own judges.
class StretchWalker {
public:
    explicit StretchWalker(RulePass& pass)
        : pass_(pass), judges_(pass.rules_.size()), files_(pass.files_), folders_(pass.folders_) {}

    void Walk(const Stretch& stretch);

private:
    void Except(const Regex& pattern, const Stretch& stretch, const EntryViews& views,
                RuleFindings& found) const;
    bool Judge(size_t r, const Stretch& stretch, const EntryViews& views, RuleFindings& found);
    RuleJudge& JudgeOf(size_t r);

    RulePass& pass_;
    std::vector<std::unique_ptr<RuleJudge>> judges_;
    EntryViews files_;
    EntryViews folders_;
};

void StretchWalker::Walk(const Stretch& stretch) {
    EntryViews& views = stretch.kind == CheckKind::File ? files_ : folders_;
    views.Read(stretch.first, stretch.end);
    for (size_t r = 0; r < pass_.rules_.size(); ++r) {
        const CheckRule& rule = pass_.rules_[r];
        const Regex* pattern = rule.kind == stretch.kind ? pass_.PatternOf(r) : nullptr;
        if (!pattern || stretch.index > pass_.endedAt_[r].load())
            continue;
        StretchFindings& findings = pass_.findings_[r][size_t(stretch.index)];
        if (rule.Excepts())
            Except(*pattern, stretch, views, findings.found);
        else if (Judge(r, stretch, views, findings.found))
            findings.ended = true;
        if (findings.ended) {
            int ended = pass_.endedAt_[r].load();
            while (stretch.index < ended &&
                   !pass_.endedAt_[r].compare_exchange_weak(ended, stretch.index)) {
            }
        }
    }
}

void StretchWalker::Except(const Regex& pattern, const Stretch& stretch, const EntryViews& views,
                           RuleFindings& found) const {
    for (int e = stretch.first; e < stretch.end; ++e) {
        const EntryView entry = views.At(e);
        if (entry.duplicate)
            continue;
        switch (pattern.Find(*entry.path, nullptr, entry.check)) {
        case Regex::Found::Yes:
            found.matched.push_back(e);
            break;
        case Regex::Found::Failed:
            found.unmatchable.push_back(e);
            break;
        case Regex::Found::No:
            break;
        }
    }
}

// Returns whether the rule's walk ended in this stretch.
bool StretchWalker::Judge(size_t r, const Stretch& stretch, const EntryViews& views,
                          RuleFindings& found) {
    const CheckType type = pass_.rules_[r].type;
    // FIRST stops after the first entry of the list, examined or not.
    const int end = type == CheckType::First ? std::min(stretch.end, 1) : stretch.end;
    try {
        for (int e = stretch.first; e < end; ++e) {
            if (views.At(e).duplicate)
                continue;
            if (!JudgeOf(r).CheckTargetEntry(e, views)) {
                found.failed.push_back(e);
                continue;
            }
            found.passed += 1;
            if (type == CheckType::Any)
                return true;
        }
    } catch (const CheckRuleError&) {
        found.broken = true;
        return true;
    }
    return type == CheckType::First;
}

RuleJudge& StretchWalker::JudgeOf(size_t r) {
    if (!judges_[r]) {
        const CheckRule& rule = pass_.rules_[r];
        judges_[r] =
            std::make_unique<RuleJudge>(pass_.project_, rule, *pass_.PatternOf(r),
                                        pass_.EntriesOf(rule.kind), pass_.EntriesOf(rule.akin));
    }
    return *judges_[r];
}

RulePass::RulePass(const TTalvoProject& project, const std::vector<CheckRule>& rules,
                   const CheckEntries& files, const CheckEntries& folders)
    : project_(project), rules_(rules), files_(files), folders_(folders), patterns_(rules.size()),
      compiled_(std::make_unique<std::once_flag[]>(rules.size())),
      endedAt_(std::make_unique<std::atomic<int>[]>(rules.size())) {
    AddStretches(CheckKind::Folder);
    AddStretches(CheckKind::File);
    for (size_t r = 0; r < rules.size(); ++r) {
        endedAt_[r] = INT_MAX;
        const int count = (EntriesOf(rules[r].kind).Count() + kStretchSize - 1) / kStretchSize;
        findings_.emplace_back(size_t(count));
    }
}

void RulePass::AddStretches(CheckKind kind) {
    const int count = EntriesOf(kind).Count();
    for (int first = 0; first < count; first += kStretchSize)
        stretches_.push_back(
            {kind, first / kStretchSize, first, std::min(first + kStretchSize, count)});
}

const Regex* RulePass::PatternOf(size_t rule) {
    std::call_once(compiled_[rule], [&] {
        Regex pattern(rules_[rule].pattern, Regex::Case::Insensitive);
        if (pattern.IsValid())
            patterns_[rule].emplace(std::move(pattern));
    });
    return patterns_[rule] ? &*patterns_[rule] : nullptr;
}

void RulePass::TakeWork() {
    StretchWalker walker(*this);
    for (size_t work = nextWork_++; work < rules_.size() + stretches_.size(); work = nextWork_++) {
        if (work < rules_.size())
            PatternOf(work);
        else
            walker.Walk(stretches_[work - rules_.size()]);
    }
}

void RulePass::Run() {
    RunOnAllCores([this] { TakeWork(); });
}

// Each rule's stretches joined in list order, up to the one where its walk ended. A
// rule that runs with a pattern that does not compile ends before the first entry.
std::vector<RuleFindings> RulePass::Findings() const {
    std::vector<RuleFindings> all(rules_.size());
    for (size_t r = 0; r < rules_.size(); ++r) {
        RuleFindings& rule = all[r];
        if (!patterns_[r]) {
            rule.broken = rules_[r].Runs();
            continue;
        }
        for (const StretchFindings& stretch : findings_[r]) {
            rule.passed += stretch.found.passed;
            rule.broken = rule.broken || stretch.found.broken;
            for (auto [to, from] : {std::pair(&rule.failed, &stretch.found.failed),
                                    std::pair(&rule.matched, &stretch.found.matched),
                                    std::pair(&rule.unmatchable, &stretch.found.unmatchable)})
                to->insert(to->end(), from->begin(), from->end());
            if (stretch.ended)
                break;
        }
    }
    return all;
}

} // namespace

std::vector<RuleFindings> WalkRules(const TTalvoProject& project,
                                    const std::vector<CheckRule>& rules, const CheckEntries& files,
                                    const CheckEntries& folders) {
    RulePass pass(project, rules, files, folders);
    pass.Run();
    return pass.Findings();
}

} // namespace talvo
