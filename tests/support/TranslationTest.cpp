/*
 * Checks message lookups, macro expansion and object texts read from language files written for
 * each test. LoadLanguage takes a language file plus an English file as the fallback. TearDown
 * unloads the language, so each test starts without one. The last test reads messages on three
 * threads while the main thread keeps switching languages.
 */
#include "support/Translation.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadLanguage(); }

    // Writes the file under the test's folders and returns its path.
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = folders_.Path("/" + name);
        WriteFile(path, content);
        return path;
    }

    test::ScopedFolders folders_;
};

} // namespace

TEST_F(TranslationTest, WithoutALanguageEveryLookupGivesItsDefault) {
    // With no language loaded, a message becomes "Mesg #" and its number, and an object lookup
    // gives an empty string.
    EXPECT_EQ(MesgText(Msg(1502)), "Mesg #1502");
    EXPECT_EQ(LangText("Objects", "CopyAction"), "CopyAction");
    EXPECT_EQ(LookupComponentText("TalvoCopyForm", "CopyAction"), "");
    EXPECT_EQ(DialogText("OK", "&OK"), "&OK");
}

TEST_F(TranslationTest, MissingMessagesFallBackToEnglish) {
    const QString english = Write("English.lng", "[Messages]\n1501=One\n1502=Two in English\n");
    const QString french = Write("Français.lng", "[Messages]\n1501=Un\n");
    LoadLanguage(french, english);
    EXPECT_EQ(MesgText(Msg(1501)), "Un");
    EXPECT_EQ(MesgText(Msg(1502)), "Two in English");
    EXPECT_EQ(MesgText(Msg(1501), true), "One"); // log lines are written in English
    EXPECT_EQ(MesgText(Msg(9999)), "Mesg #9999");
}

// Only the language file's own line breaks become HTML ones: a path such as "Album\notes"
// or a name holding markup must show as it is on disk.
TEST_F(TranslationTest, HtmlMessagesEscapeTheirArgumentsAndKeepTheTextsBreaks) {
    // In the file, "\n" is a backslash and an n, and it becomes <br>. An HtmlText argument goes in
    // unescaped, and a number goes in as its digits.
    LoadLanguage(Write("English.lng", "[Messages]\n1903=Left out:\\n%s (%s)\n"), QString());
    const QString html =
        MesgHtml(Msg(1903), {QStringLiteral("Album\\notes.txt"), QStringLiteral("x<br>y & z")});
    EXPECT_EQ(html, "Left out:<br>Album\\notes.txt (x&lt;br&gt;y &amp; z)");
    EXPECT_EQ(MesgHtml(Msg(1903), {QVariant::fromValue(HtmlText{"<b>bold</b>"}), 7}),
              "Left out:<br><b>bold</b> (7)");
}

TEST_F(TranslationTest, PrepareTextExpandsMacrosAndLineBreaks) {
    // Leading spaces are trimmed, "\n" becomes CRLF, and only single-brace macros expand.
    EXPECT_EQ(PrepareText("   First\\nSecond"), "First\r\nSecond");
    EXPECT_EQ(PrepareText("{AppName} data in {ProgData}"),
              "TalvoCopy data in " + folders_.ProgData());
    EXPECT_EQ(PrepareText("no macros {{Field}}"), "no macros {{Field}}");
}

TEST_F(TranslationTest, CountsAndTwoPartMessages) {
    LoadLanguage(Write("English.lng",
                       "[Messages]\n1600=%s file\n1601=%s files\n1602=No placeholder\n"
                       "1603=%s (%s)\n"),
                 QString());
    // A count of 1 picks the first message and any other count the second. MesgCount0 gives
    // nothing for zero or less. MesgFormat2 shows the first argument alone when the second is
    // empty, and unfilled %s stays in place.
    EXPECT_EQ(MesgCount(1, Msg(1600), Msg(1601)), "1 file");
    EXPECT_EQ(MesgCount(3, Msg(1600), Msg(1601)), "3 files");
    EXPECT_EQ(MesgCount(0, Msg(1600), Msg(1601)), "0 files");
    EXPECT_EQ(MesgCount(5, Msg(1602), Msg(1602)), "No placeholder");
    EXPECT_EQ(MesgCount0(0, Msg(1600), Msg(1601)), "");
    EXPECT_EQ(MesgCount0(-2, Msg(1600), Msg(1601)), "");
    EXPECT_EQ(MesgFormat2(Msg(1603), "alone", ""), "alone");
    EXPECT_EQ(MesgFormat2(Msg(1603), "a", "b"), "a (b)");
    EXPECT_EQ(MesgFormat(Msg(1603), {"only one"}), "only one (%s)");
}

TEST_F(TranslationTest, ComponentTextsFallBackAlongTheOwnerChain) {
    LoadLanguage(Write("English.lng", "[Objects]\n"
                                      "ProjectFrame.TitleLabel=Generic title\n"
                                      "ProjectFrame3.TitleLabel=Third title\n"
                                      "EditButton=Edit | Edit the project\n"
                                      "OkButton=OK\n"),
                 QString());
    // Lookup tries Owner.Component first, then the owner without trailing digits, then the
    // component alone. A "_2" suffix is stripped, and a leading underscore gives nothing.
    struct Case {
        const char* owner;
        const char* component;
        const char* expected;
    } cases[] = {
        {"ProjectFrame7", "TitleLabel", "Generic title"},
        {"ProjectFrame3", "TitleLabel", "Third title"},
        {"ProjectFrame7", "EditButton", "Edit | Edit the project"},
        {"SomeForm", "OkButton_2", "OK"},
        {"", "OkButton", "OK"},
        {"ProjectFrame7", "_hidden", ""},
        {"ProjectFrame7", "Unknown", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupComponentText(c.owner, c.component), c.expected)
            << c.owner << "." << c.component;
    EXPECT_EQ(ComponentKey("OkButton_2"), "OkButton");
}

TEST_F(TranslationTest, ComponentTextParts) {
    // Splits on " | " into at most the given number of parts; the last part keeps any further
    // bars.
    EXPECT_EQ(ComponentTextParts("Copy All | Copy to all drives | Ctrl+Y", 3),
              QStringList({"Copy All", "Copy to all drives", "Ctrl+Y"}));
    EXPECT_EQ(ComponentTextParts("Copy All", 3), QStringList({"Copy All"}));
    EXPECT_EQ(ComponentTextParts("Caption | hint | with | bars", 2),
              QStringList({"Caption", "hint | with | bars"}));
}

TEST_F(TranslationTest, SwitchingLanguageIsSafeWhileWorkersReadMessages) {
    const QString english = Write("English.lng", "[Messages]\n1000=English text\n");
    const QString other = Write("Other.lng", "[Messages]\n1000=Other text\n");
    LoadLanguage(english, QString());
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                const QString text = MesgText(Msg(1000));
                if (text != "English text" && text != "Other text")
                    ++bad;
            }
        });
    // The 200 loads alternate between the two files. Each read must give one whole text, so any
    // bad read shows a switch seen half-done.
    for (int i = 0; i < 200; ++i)
        LoadLanguage(i % 2 ? english : other, english);
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(bad, 0);
}
