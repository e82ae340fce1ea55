// Names from a medium as the operator reads them: every UTF-8 character but the control
// characters as it is, everything else written out byte by byte.
#include "support/ReadableNames.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(ReadableNames, WritesOutControlCharactersAndBytesThatAreNoUtf8) {
    const struct {
        QByteArray local;
        QString shown;
    } cases[] = {
        {"01 Intro.mp3", "01 Intro.mp3"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("Café € \xF0\x9F\x98\x80")},
        {"tab\there\nand\x7F", R"(tab\x09here\x0Aand\x7F)"},
        {"c1 \xC2\x85 next line", R"(c1 \x85 next line)"},
        {"latin-1 \xE9t\xE9", R"(latin-1 \xE9t\xE9)"},
        {"cut \xE2\x82", R"(cut \xE2\x82)"},
        {"overlong \xC0\xAF", R"(overlong \xC0\xAF)"},
        {"surrogate \xED\xA0\x80", R"(surrogate \xED\xA0\x80)"},
        {"beyond \xF4\x90\x80\x80", R"(beyond \xF4\x90\x80\x80)"},
        {"lone \x80 continuation", R"(lone \x80 continuation)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableLocalName(c.local), c.shown) << c.local.toStdString();
}

} // namespace
} // namespace talvo
