/*
 * These tests check how IniDocument parses, looks up, edits and serialises text. Section and key
 * lookups ignore case and return trimmed values. The output is always UTF-8 with a byte order
 * mark, CRLF line ends and a blank line after each section.
 */
#include "support/IniDocument.h"

#include <gtest/gtest.h>

using namespace talvo;

// Lines before the first section and lines without "=" are not keys and count as ignored, which
// gives 2 here. The comment line is not a key but is not counted. A value is split at its first
// "=". A repeated key keeps the first value for lookups, yet SectionKeys lists it twice. A section
// repeated in another case adds nothing. The found flag tells an empty value from a missing one.
TEST(IniDocument, ParsesTheSyntax) {
    IniDocument doc;
    doc.SetText(QStringLiteral("ignored=before any section\r\n"
                               "  [ Main ]  \r\n"
                               " Key = Some value \r\n"
                               "; a comment=not a key\n"
                               "Formula = a=b\n"
                               "no equals sign here\n"
                               "Key=second line of the same key\n"
                               "[main]\n"
                               "Key=repeated section is ignored\n"
                               "[Other]\n"
                               "Empty=\n"));
    EXPECT_EQ(doc.SectionNames(), QStringList({"Main", "Other"}));
    EXPECT_EQ(doc.Value("main", "KEY"), "Some value");
    EXPECT_EQ(doc.Value("Main", "Formula"), "a=b");
    EXPECT_FALSE(doc.KeyExists("Main", "; a comment"));
    EXPECT_FALSE(doc.KeyExists("Main", "no equals sign here"));
    EXPECT_FALSE(doc.KeyExists("Main", "ignored"));
    bool found = false;
    EXPECT_EQ(doc.Value("Other", "Empty", &found), "");
    EXPECT_TRUE(found);
    EXPECT_EQ(doc.SectionKeys("Main"), QStringList({"Key", "Formula", "Key"}));
    EXPECT_EQ(doc.IgnoredLines(), 2) << "the line before any section and the one without '='";
}

// The non-key line is written back as it was, and the new section goes after the existing one. "ü"
// and "ß" become their two-byte UTF-8 forms.
TEST(IniDocument, WritesUtf8WithMarkCrLfAndAnEmptyLineAfterEachSection) {
    IniDocument doc;
    doc.SetText(QStringLiteral("[A]\nx=1\nplain line\n"));
    doc.SetValue("B", "Name", QStringLiteral("Grüße"));
    const QByteArray expected = "\xEF\xBB\xBF[A]\r\nx=1\r\nplain line\r\n\r\n"
                                "[B]\r\nName=Gr\xC3\xBC\xC3\x9F"
                                "e\r\n\r\n";
    EXPECT_EQ(doc.ToUtf8(), expected);
}

// Reading back its own output must not let the byte order mark become part of the first section
// name.
TEST(IniDocument, ReadsWhatItWroteAndSkipsTheByteOrderMark) {
    IniDocument doc;
    doc.SetValue("Section", "Key", "value");
    IniDocument again;
    again.SetUtf8(doc.ToUtf8());
    EXPECT_EQ(again.SectionNames(), QStringList({"Section"}));
    EXPECT_EQ(again.Value("Section", "Key"), "value");
}

// Section and key match in any case, and a replaced key keeps its original spelling ("a=10" in
// "S"). A new key goes to the end of its section, and a new section to the end of the document.
TEST(IniDocument, WritingReplacesInPlaceOrAppends) {
    IniDocument doc;
    doc.SetText(QStringLiteral("[S]\na=1\nb=2\n[T]\nc=3\n"));
    doc.SetValue("s", "A", "10");
    doc.SetValue("S", "d", "4");
    doc.SetValue("New", "e", "5");
    EXPECT_EQ(doc.SectionValues("S"), QStringList({"a=10", "b=2", "d=4"}));
    EXPECT_EQ(doc.SectionNames(), QStringList({"S", "T", "New"}));
}

// Lookups of later keys and sections still answer after a deletion. A section added again after
// being erased goes to the end.
TEST(IniDocument, DeletesKeysAndSectionsAndKeepsLookupsRight) {
    IniDocument doc;
    doc.SetText(QStringLiteral("[S]\na=1\nb=2\nc=3\n[T]\nx=1\n[U]\ny=2\n"));
    doc.DeleteKey("S", "a");
    EXPECT_EQ(doc.Value("S", "b"), "2");
    EXPECT_EQ(doc.Value("S", "c"), "3");
    EXPECT_FALSE(doc.KeyExists("S", "a"));
    doc.EraseSection("T");
    EXPECT_FALSE(doc.SectionExists("T"));
    EXPECT_EQ(doc.Value("U", "y"), "2");
    doc.SetValue("T", "z", "new");
    EXPECT_EQ(doc.SectionNames(), QStringList({"S", "U", "T"}));
}

// Invalid bytes do not cut off the rest of their line. A 4 MiB value is kept whole, and all 20000
// generated sections plus "S" give 20001 names.
TEST(IniDocument, SurvivesInvalidUtf8HugeLinesAndManySections) {
    QByteArray bytes = "[S]\nbad=\xFF\xFE\xC3 end\nhuge=";
    bytes += QByteArray(4 * 1024 * 1024, 'x');
    bytes += "\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "[Section" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    IniDocument doc;
    doc.SetUtf8(bytes);
    EXPECT_TRUE(doc.Value("S", "bad").endsWith(" end"));
    EXPECT_EQ(doc.Value("S", "huge").size(), 4 * 1024 * 1024);
    EXPECT_EQ(doc.SectionNames().size(), 20001);
    EXPECT_EQ(doc.Value("Section19999", "k"), "19999");
}
