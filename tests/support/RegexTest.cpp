// Patterns from data files: matches found without copies, group fields filled into
// templates, and one compiled pattern used by several threads at once.
#include "support/Regex.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace talvo;

TEST(Regex, FindTellsMatchesFromFailures) {
    // There are three groups plus the whole match, so GroupCount is 4. On "xacy" the match is
    // "ac", because group 2 is optional.
    const Regex groups(QStringLiteral("(a)(b)?(c)"));
    RegexGroups found;
    ASSERT_EQ(groups.Find(u"xacy", &found), Regex::Found::Yes);
    EXPECT_EQ(groups.GroupCount(), 4);
    ASSERT_EQ(found.Count(), 4);
    EXPECT_EQ(found.Group(0), u"ac");
    EXPECT_EQ(found.Group(1), u"a");
    EXPECT_TRUE(found.Group(2).isNull()) << "a group that took no part";
    EXPECT_EQ(found.Group(3), u"c");
    EXPECT_EQ(groups.Find(u"ACY"), Regex::Found::Yes) << "without regard to case";
    EXPECT_EQ(groups.Find(u"xyz"), Regex::Found::No);
    EXPECT_EQ(groups.Find(QStringView()), Regex::Found::No);

    // Failed differs from No: it covers a pattern that does not compile, a subject that hits the
    // matcher's limit through runaway backtracking, and a subject with a lone high surrogate.
    EXPECT_EQ(Regex(QStringLiteral("(")).Find(u"("), Regex::Found::Failed);
    EXPECT_EQ(Regex(QStringLiteral("^a$|^(x+x+)+y")).Find(QString(40, u'x')), Regex::Found::Failed);
    const QChar loneSurrogate(char16_t(0xD800));
    EXPECT_EQ(Regex(QStringLiteral(".")).Find(QString(loneSurrogate) + u'a'), Regex::Found::Failed);
}

TEST(Regex, MatchCopiesTheGroupsAndSaysWhyItFailed) {
    bool failed = true;
    // In the copied list, an optional group that took no part becomes an empty string. Start and
    // length count code units: "12-" starts at 2 with length 3. failed starts out true, so the
    // test also checks that success clears it.
    const std::optional<RegexMatch> match =
        Regex(QStringLiteral("(\\d+)-(\\d+)?")).Match("a 12-", &failed);
    ASSERT_TRUE(match.has_value());
    EXPECT_FALSE(failed);
    EXPECT_EQ(match->groups, QStringList({"12-", "12", ""}));
    EXPECT_EQ(match->start, 2);
    EXPECT_EQ(match->length, 3);
    const Regex runaway(QStringLiteral("^a$|^(x+x+)+y"));
    EXPECT_FALSE(runaway.Match(QString(40, u'x'), &failed).has_value());
    EXPECT_TRUE(failed);
    EXPECT_FALSE(runaway.ErrorText().isEmpty());
}

TEST(Regex, GroupFieldsInTemplates) {
    const QStringList groups = {"ab", "b"};
    // Each group is wrapped in angle brackets, so a filled field is easy to tell from text that
    // was left alone.
    const auto fill = [&](const char* text, QChar letter) {
        return GroupTemplate(QString::fromUtf8(text), int(groups.size()), letter)
            .Fill([&](QString& result, int n) { result += u'<' + groups[n] + u'>'; });
    };
    // A field is a number in double braces, below the group count, with at most six digits. When a
    // letter is given, the number must follow that letter in either case, and bare numbers stop
    // being fields.
    const struct {
        const char* text;
        QChar letter;
        const char* expected;
    } cases[] = {
        {"{{1}}-{{0}}", QChar(), "<b>-<ab>"},
        {"{{1}}{{1}}", QChar(), "<b><b>"},
        {"{{2}}", QChar(), "{{2}}"}, // beyond the groups
        {"{{{1}}}", QChar(), "{<b>}"},
        {"{{000001}}", QChar(), "<b>"},
        {"{{0000001}}", QChar(), "{{0000001}}"}, // more digits than any group number has
        {"{{}} {{x}} {{1", QChar(), "{{}} {{x}} {{1"},
        {"{{١}}", QChar(), "{{١}}"}, // only ASCII digits number a group
        {"{{A1}} {{a0}}", QChar(u'A'), "<b> <ab>"},
        {"{{B1}} {{1}}", QChar(u'A'), "{{B1}} {{1}}"},
        {"", QChar(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fill(c.text, c.letter), QString::fromUtf8(c.expected)) << c.text;
    // HasFields counts only fields that name an existing group.
    EXPECT_FALSE(GroupTemplate(QStringLiteral("{{2}}"), 2).HasFields());
    EXPECT_TRUE(GroupTemplate(QStringLiteral("{{1}}"), 2).HasFields());

    const auto upper = [](const QString& text) { return text.toUpper(); };
    EXPECT_EQ(FillGroups(QStringLiteral("{{1}}.{{0}}.{{5}}"), groups, upper), "B.AB.{{5}}");
    EXPECT_EQ(FillGroups(QStringLiteral("{{1}}"), groups), "b");
}

TEST(Regex, ThreadsShareOneCompiledPattern) {
    const Regex pattern(QStringLiteral("^(\\d+)_(.*)\\.mp3$"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own RegexGroups but shares the one const Regex. ValidUtf16 tells
            // Find to skip the UTF-16 check. Mismatches go into an atomic, which is read after the
            // joins.
            RegexGroups groups;
            for (int i = 0; i < 2000; ++i) {
                const QString number = QString::number(t * 10000 + i);
                const QString subject = number + QStringLiteral("_Song ") + number + ".mp3";
                if (pattern.Find(subject, &groups, Regex::Subject::ValidUtf16) !=
                        Regex::Found::Yes ||
                    groups.Group(1) != number ||
                    groups.Group(2) != QStringLiteral("Song ") + number)
                    wrong += 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}
