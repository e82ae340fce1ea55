/*
 * Checks text helpers that fold only ASCII letters and compare by code units. Others split and
 * join tokens, step alphanumeric counters, match extension lists, and turn line breaks and simple
 * HTML into plain text. The comparison test also swaps its arguments to check the sign flips, and
 * checks that TextKey orders the same way as CompareText.
 */
#include "support/TextUtils.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

struct UnaryCase {
    const char* input;
    const char* expected;
};

} // namespace

TEST(TextUtils, CaseFoldingTouchesAsciiLettersOnly) {
    // Ä and ß are never folded, so SameText keeps Ä and ä apart.
    EXPECT_EQ(AsciiLower(Q("ÄBc-Z")), Q("Äbc-z"));
    EXPECT_EQ(AsciiUpper(Q("straße ä")), Q("STRAßE ä"));
    EXPECT_TRUE(SameText(Q("Thumbs.DB"), Q("tHUMBS.db")));
    EXPECT_FALSE(SameText(Q("Ä"), Q("ä")));
    EXPECT_FALSE(SameText(Q("ab"), Q("abc")));
}

TEST(TextUtils, CompareTextFoldsToUpperCaseThenComparesCodeUnits) {
    // After upper-casing, letters sort below the punctuation between 'Z' and 'a'. For "z" vs "[",
    // 'Z' (0x5A) meets 0x5B and gives -1. For "`" vs "a", 0x60 meets 'A' (0x41) and gives 1.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"abc", "ABC", 0}, {"a", "B", -1},    {"Z", "_", -1}, {"z", "[", -1}, {"`", "a", 1},
        {"^x", "Zx", 1},   {"ab", "abc", -1}, {"\\", "Q", 1}, {"ä", "Ä", 1},  {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareText(Q(c.a), Q(c.b)), c.order);
        EXPECT_EQ(CompareText(Q(c.b), Q(c.a)), -c.order);
        EXPECT_EQ(SameText(Q(c.a), Q(c.b)), c.order == 0);
        const int keyOrder = TextKey(Q(c.a)).compare(TextKey(Q(c.b)));
        // Maps compare's result to -1, 0 or 1 so it matches the table's order value.
        EXPECT_EQ(keyOrder < 0 ? -1 : keyOrder > 0, c.order);
    }
}

TEST(TextUtils, IndexOfTextAndReplaceTextFoldAsciiLetters) {
    EXPECT_EQ(IndexOfText(Q("aXbxc"), Q("x")), 1);
    EXPECT_EQ(IndexOfText(Q("aXbxc"), Q("x"), 2), 3);
    EXPECT_EQ(IndexOfText(Q("aXbxc"), Q("y")), -1);
    // An empty needle is found at the start offset.
    EXPECT_EQ(IndexOfText(Q("abc"), Q(""), 1), 1);
    EXPECT_EQ(IndexOfText(Q("Ä"), Q("ä")), -1);
    EXPECT_TRUE(ContainsText(Q("{ProgData}\\x"), Q("{progdata}")));
    EXPECT_EQ(ReplaceText(Q("aXa x"), Q("x"), Q("yy")), Q("ayya yy"));
    // One pass: what a replacement produces is not searched again.
    EXPECT_EQ(ReplaceText(Q("xxxx"), Q("xx"), Q("x")), Q("xx"));
    EXPECT_EQ(ReplaceText(Q("abc"), Q(""), Q("z")), Q("abc"));
}

TEST(TextUtils, JoinWithAndAppendWith) {
    // JoinWith adds the separator only when both parts are non-empty. AppendWith adds it whenever
    // the second part is non-empty.
    const struct {
        const char* a;
        const char* b;
        const char* joined;
        const char* appended;
    } cases[] = {
        {"a", "b", "a; b", "a; b"},
        {"", "b", "b", "; b"},
        {"a", "", "a", "a"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        EXPECT_EQ(JoinWith(Q(c.a), Q("; "), Q(c.b)), Q(c.joined));
        EXPECT_EQ(AppendWith(Q(c.a), Q("; "), Q(c.b)), Q(c.appended));
    }
}

TEST(TextUtils, SplitTokensTrimBothParts) {
    // Both parts are trimmed. When the separator is absent or empty, the whole trimmed text is the
    // token and the rest is empty.
    const struct {
        const char* separator;
        const char* text;
        const char* firstToken;
        const char* firstRest;
        const char* lastToken;
        const char* lastRest;
    } cases[] = {
        {"|", " a | b | c ", "a", "b | c", "c", "a | b"},
        {"|", "  abc  ", "abc", "", "abc", ""},
        {"|", "|x", "", "x", "x", ""},
        {"=>", "k => v", "k", "v", "v", "k"},
        {"", "a b", "a b", "", "a b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " in " + c.text);
        QString first = Q(c.text);
        EXPECT_EQ(SplitFirstToken(Q(c.separator), first), Q(c.firstToken));
        EXPECT_EQ(first, Q(c.firstRest));
        EXPECT_EQ(FirstToken(Q(c.separator), Q(c.text)), Q(c.firstToken));
        QString last = Q(c.text);
        EXPECT_EQ(SplitLastToken(Q(c.separator), last), Q(c.lastToken));
        EXPECT_EQ(last, Q(c.lastRest));
    }
}

TEST(TextUtils, NthTokenCountsFromEitherEnd) {
    const QString text = Q(" a, b ,c ");
    // Index 0 gives the untouched text. Positive indexes count trimmed tokens from 1 at the start,
    // negative ones from -1 at the end, and an index past the tokens gives an empty string.
    const struct {
        int n;
        const char* expected;
    } cases[] = {{0, " a, b ,c "}, {1, "a"},  {2, "b"},  {3, "c"}, {4, ""},
                 {-1, "c"},        {-2, "b"}, {-3, "a"}, {-4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NthToken(Q(","), text, c.n), Q(c.expected));
    }
}

TEST(TextUtils, CollapseSpacesAndStartsWithText) {
    EXPECT_EQ(CollapseSpaces(Q("  a     b  c ")), Q("a b c"));
    EXPECT_TRUE(StartsWithText(Q("AB"), Q("abc"), true));
    EXPECT_FALSE(StartsWithText(Q("AB"), Q("abc"), false));
    EXPECT_TRUE(StartsWithText(Q(""), Q("abc"), false));
    EXPECT_FALSE(StartsWithText(Q("abcd"), Q("abc"), true));
}

TEST(TextUtils, FormatSeq3PadsToThreeCharacters) {
    // The decimal text is zero-padded on the left, so -1 becomes "0-1".
    const struct {
        int value;
        const char* expected;
    } cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {1234, "1234"}, {-1, "0-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatSeq3(c.value), Q(c.expected));
    }
}

TEST(TextUtils, AlphaNumIncrementCarries) {
    // The carry moves left and skips anything that is not an ASCII letter or digit: "Song 9" gives
    // "Sonh 0". When the carry runs past the start, a new character of the carried kind goes in
    // front: "Z9" gives "AA0", and "é9" gains a leading 1.
    const UnaryCase cases[] = {
        {"a9", "b0"},         {"zz", "aaa"},  {"Z", "AA"},   {"9", "10"},    {"0", "1"},
        {"y", "z"},           {"Az", "Ba"},   {"Z9", "AA0"}, {"a-9", "b-0"}, {"é9", "1é0"},
        {"Song 9", "Sonh 0"}, {"!!!", "!!!"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AlphaNumIncrement(Q(c.input)), Q(c.expected));
    }
}

TEST(TextUtils, AlphaNumDecrementBorrows) {
    // Borrowing wraps instead of shortening: "000" gives "999".
    const UnaryCase cases[] = {
        {"Song 10", "Song 09"},
        {"Track B", "Track A"},
        {"000", "999"},
        {"!!!", "!!!"},
        {"A", "Z"},
        {"a0", "z9"},
        {"b0", "a9"},
        {"005 Song", "005 Sonf"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AlphaNumDecrement(Q(c.input)), Q(c.expected));
    }
}

TEST(TextUtils, InOptionListMatchesWholeEntries) {
    // One leading dot is dropped and ASCII case is ignored. An empty list accepts every name and
    // "0" accepts none. Against a real list, an empty name or "." fails.
    const struct {
        const char* name;
        const char* list;
        bool expected;
    } cases[] = {
        {"mp3", "mp3;wav", true}, {".MP3", "mp3;wav", true},
        {"WAV", "MP3;WAV", true}, {"wav", "", true},
        {"", "", true},           {"mp3", "0", false},
        {"", "mp3", false},       {".", "mp3", false},
        {"mp", "mp3;wav", false}, {"..mp3", "mp3", false},
        {"av", "mp3;wav", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.list);
        EXPECT_EQ(InOptionList(Q(c.name), Q(c.list)), c.expected);
    }
}

TEST(TextUtils, ReplaceRepeatedUntilGone) {
    // Case-insensitive passes repeat until nothing matches: "aBBb" becomes "aBb", then "ab", then
    // "a".
    const struct {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a    b", "  ", " ", "a b"},
        {"xAAAAy", "aa", "a", "xay"},
        {"ABab", "ab", "", ""},
        {"aBBb", "ab", "a", "a"},
        // The replacement holds the search text: repeating would never end.
        {"ab", "b", "bb", "abb"},
        {"abc", "", "x", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = Q(c.text);
        ReplaceRepeated(text, Q(c.search), Q(c.replacement));
        EXPECT_EQ(text, Q(c.expected));
    }
}

TEST(TextUtils, LineBreakEscapesRoundTrip) {
    const QString text = Q("one\r\ntwo\nthree\r");
    const QString escaped = EscapeLineBreaks(text);
    EXPECT_EQ(escaped, Q("one{#13}{#10}two{#10}three{#13}"));
    EXPECT_EQ(UnescapeLineBreaks(escaped), text);
}

TEST(TextUtils, HtmlToPlainTextRemovesInnermostPairsInTagOrder) {
    // Lower-case b, font (with attributes), s, sub, sup, small, big and i pairs on one line are
    // removed. br and p in either case, and a closing p, become one or two CRLF pairs.
    const UnaryCase cases[] = {
        {"<b>bold</b> text", "bold text"},
        {"<font color=\"red\" size=2>x</font>", "x"},
        {"<s>x</s><sub>2</sub><sup>3</sup><small>y</small>", "x23y"},
        {"<b>a<b>x</b>b</b>", "axb"},
        // Each tag gets one turn, b before i: a b pair left around an i pair stays.
        {"<i><b>x</b></i>", "x"},
        {"<b><i>x</i></b>", "<b>x</b>"},
        {"<B>x</B>", "<B>x</B>"},
        {"<b>a\nb</b>", "<b>a\nb</b>"},
        {"<bold>x</bold>", "<bold>x</bold>"},
        {"<b>x</i>", "<b>x</i>"},
        {"a<BR>b<P>c</p>", "a\r\nb\r\n\r\nc\r\n\r\n"},
        {"<big>x</big><br>y", "x\r\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(HtmlToPlainText(Q(c.input)), Q(c.expected));
    }
}
