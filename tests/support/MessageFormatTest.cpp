/*
 * Each case checks FormatMessage's placeholder filling against an exact result.
 */
#include "support/MessageFormat.h"

#include <gtest/gtest.h>

using namespace talvo;

// "%1:s" picks arguments by zero-based index, and an index may repeat. Width, precision and "%x"
// (upper-case hex) follow printf-like rules. A placeholder with no argument, a lone "%", an
// unknown letter or an out-of-range index stays as written.
TEST(MessageFormat, FillsPlaceholders) {
    struct Case {
        const char* pattern;
        QVariantList args;
        const char* expected;
    } cases[] = {
        {"%s copied to %s", {"a.mp3", "E:"}, "a.mp3 copied to E:"},
        {"%1:s before %0:s", {"first", "second"}, "second before first"},
        {"%0:s and %0:s", {"again"}, "again and again"},
        {"%d files", {42}, "42 files"},
        {"%.3d", {7}, "007"},
        {"[%5s][%-5s]", {"ab", "cd"}, "[   ab][cd   ]"},
        {"%x", {255}, "FF"},
        {"%.2f MB", {1.5}, "1.50 MB"},
        {"100%% done", {}, "100% done"},
        {"%s and %s", {"only"}, "only and %s"},
        {"trailing %", {"x"}, "trailing %"},
        {"%q unknown", {"x"}, "%q unknown"},
        {"%5:s out of range", {"x"}, "%5:s out of range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessage(QString::fromUtf8(c.pattern), c.args), c.expected) << c.pattern;
}
