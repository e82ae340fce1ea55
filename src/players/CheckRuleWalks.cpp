/*
 * Works out what every runnable rule finds, running all rules at once on several threads without
 * marking anything. WalkRule judges each entry that is not a duplicate and keeps the passes and
 * the failing entries that are not excepted. ForEachInParallel hands out rule indexes through an
 * atomic counter. Each result is written to that rule's own slot, so the order of results never
 * depends on the threads.
 */
#include "players/CheckRuleWalks.h"

#include "players/CheckRuleEntry.h"
#include "players/CheckRules.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace talvo {

namespace {

RuleWalk WalkRule(const TTalvoProject& project, const CheckRule& rule, const CheckEntries& entries,
                  const CheckEntries& partners) {
    RuleWalk walk;
    try {
        // Built inside the try, so an error while constructing the judge also marks the walk
        // broken.
        RuleJudge judge(project, rule, entries, partners);
        for (int e = 0; e < entries.Count(); ++e) {
            if (!entries.IsDuplicate(e)) {
                if (judge.CheckTargetEntry(e)) {
                    walk.passed += 1;
                    // Any needs only one pass, so the walk stops at the first one.
                    if (rule.type == CheckType::Any)
                        break;
                } else if (!entries.IsExcepted(e)) {
                    walk.failed.push_back(e);
                }
            }
            // First looks only at index 0. If that entry is a duplicate, nothing is judged.
            if (rule.type == CheckType::First)
                break;
        }
    } catch (const CheckRuleError&) {
        walk.broken = true;
    }
    return walk;
}

// Runs task(0) to task(count - 1), each once, on as many threads as the processor has
// cores, the calling thread among them.
void ForEachInParallel(int count, const std::function<void(int)>& task) {
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        // next++ is atomic, so each index is claimed by exactly one thread.
        for (int i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                // Only the first exception is kept. The remaining indexes still run.
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        // The calling thread is counted, so helpers number min(ideal, count) - 1. A count of 0 or
        // 1 starts none.
        for (int t = 1; t < std::min(QThread::idealThreadCount(), count); ++t)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads: the work is shared among those that started.
    }
    // Helpers are joined before rethrowing, so no thread outlives the locals it uses.
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

std::vector<RuleWalk> WalkRules(const TTalvoProject& project, const std::vector<CheckRule>& rules,
                                const CheckEntries& files, const CheckEntries& folders) {
    const auto entriesOf = [&](CheckKind kind) -> const CheckEntries& {
        return kind == CheckKind::File ? files : folders;
    };
    // The results are sized in advance, so each task writes only its own element and needs no
    // lock.
    std::vector<RuleWalk> walks(rules.size());
    ForEachInParallel(int(rules.size()), [&](int r) {
        const CheckRule& rule = rules[size_t(r)];
        walks[size_t(r)] = WalkRule(project, rule, entriesOf(rule.kind), entriesOf(rule.akin));
    });
    return walks;
}

} // namespace talvo
