// A flush running on its own thread hands its result to whoever waits for it, once.
#include "copy/BackgroundFlush.h"

#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(BackgroundFlush, WaitingGivesTheFlushsResultOnce) {
    const QTemporaryDir dir;
    BackgroundFlush flush;
    EXPECT_EQ(flush.Wait(), 0) << "nothing started";

    flush.Start(dir.path());
    EXPECT_EQ(flush.Wait(), 0);

    flush.Start(dir.path() + "/gone");
    EXPECT_EQ(flush.Wait(), ENOENT);
    EXPECT_EQ(flush.Wait(), 0) << "a failure is reported to one waiter";
}

} // namespace
} // namespace talvo
