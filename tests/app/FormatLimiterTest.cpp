/*
 * Checks the limiter that admits concurrent formats: OKToStartAction takes a slot while the
 * running count is below the maximum, FinishAction gives one back, and SetMaxConcurrentActions may
 * change the maximum while formats run. A new limiter allows one, a maximum of 0 admits every
 * request and -1 admits none.
 */
#include "app/FormatLimiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace talvo;

namespace {

// Takes slots until one is refused; returns how many were admitted.
int TakeAll(TConcurrentLimiter& limiter, int attempts) {
    int admitted = 0;
    for (int i = 0; i < attempts; ++i)
        admitted += limiter.OKToStartAction() ? 1 : 0;
    return admitted;
}

} // namespace

// Nothing finishes between attempts, so the admitted count equals the running count: with maximum
// 2, five attempts admit two and two stay running.
TEST(FormatLimiter, AdmitsUpToTheMaximum) {
    const struct {
        int maximum;
        int attempts;
        int admitted;
    } cases[] = {
        {1, 5, 1},  {2, 5, 2}, {3, 3, 3}, {0, 100, 100}, // no limit
        {-1, 5, 0},                                      // no format at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        TConcurrentLimiter limiter;
        limiter.SetMaxConcurrentActions(c.maximum);
        EXPECT_EQ(TakeAll(limiter, c.attempts), c.admitted);
        EXPECT_EQ(limiter.NumConcurrentActions(), c.admitted);
        EXPECT_EQ(limiter.MaxConcurrentActions(), c.maximum);
    }
}

TEST(FormatLimiter, StartsWithOneSlot) {
    TConcurrentLimiter limiter;
    EXPECT_EQ(limiter.MaxConcurrentActions(), 1);
    EXPECT_EQ(TakeAll(limiter, 3), 1);
}

TEST(FormatLimiter, FinishedFormatFreesItsSlot) {
    TConcurrentLimiter limiter(2);
    ASSERT_EQ(TakeAll(limiter, 2), 2);
    limiter.FinishAction();
    EXPECT_EQ(limiter.NumConcurrentActions(), 1);
    EXPECT_TRUE(limiter.OKToStartAction());
    EXPECT_FALSE(limiter.OKToStartAction());
}

// The running count is not cut when the maximum drops below it; starts are refused until the count
// falls under the new maximum, here only after all three have finished.
TEST(FormatLimiter, LoweringTheMaximumHoldsBackOnlyNewFormats) {
    TConcurrentLimiter limiter(3);
    ASSERT_EQ(TakeAll(limiter, 3), 3);
    limiter.SetMaxConcurrentActions(1);
    EXPECT_EQ(limiter.NumConcurrentActions(), 3);
    EXPECT_FALSE(limiter.OKToStartAction());

    limiter.FinishAction();
    limiter.FinishAction();
    EXPECT_FALSE(limiter.OKToStartAction()) << "one format still runs, the maximum is 1";
    limiter.FinishAction();
    EXPECT_TRUE(limiter.OKToStartAction());
}

TEST(FormatLimiter, FinishWithoutStartOpensNoExtraSlot) {
    TConcurrentLimiter limiter(1);
    // A finish with nothing running leaves the count at 0, not -1, so the single slot still admits
    // only one.
    limiter.FinishAction();
    EXPECT_EQ(limiter.NumConcurrentActions(), 0);
    EXPECT_EQ(TakeAll(limiter, 3), 1);
}

// Six threads each complete 300 formats through a limiter of 2; while holding a slot a thread
// raises running, records its peak in mostRunning and yields to let others overlap, then lowers
// running before FinishAction so the peak never counts a slot already given back.
TEST(FormatLimiter, ThreadsNeverExceedTheMaximum) {
    constexpr int kMaximum = 2;
    constexpr int kThreads = 6;
    constexpr int kFormatsPerThread = 300;
    TConcurrentLimiter limiter(kMaximum);
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::atomic<int> finished{0};

    auto worker = [&] {
        for (int done = 0; done < kFormatsPerThread;) {
            if (!limiter.OKToStartAction()) {
                std::this_thread::yield();
                continue;
            }
            const int now = ++running;
            int seen = mostRunning.load();
            // compare_exchange_weak reloads seen when it fails, so the loop ends once mostRunning
            // is at least now.
            while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::yield();
            --running;
            limiter.FinishAction();
            ++done;
            ++finished;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(worker);
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(finished.load(), kThreads * kFormatsPerThread);
    EXPECT_LE(mostRunning.load(), kMaximum);
    EXPECT_EQ(limiter.NumConcurrentActions(), 0);
}
