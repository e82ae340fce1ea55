/*
 * These tests check TOrvoIniFile, which answers typed reads over an IniDocument, can consult a
 * second alternate document, and tracks whether it was modified. Files are written back with the
 * same UTF-8, mark and CRLF form as IniDocument, and only when modified. Neither a failed write
 * nor a write-only-in-memory change may touch the old file or leave extra files behind.
 */
#include "support/OrvoIniFile.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// Builds a file object from text alone, with no file on disk.
std::unique_ptr<TOrvoIniFile> FromText(const char* text) {
    return TOrvoIniFile::FromText(QString::fromUtf8(text));
}

} // namespace

// Integers accept decimal, "0x" and "$" hex, and a sign. Text, an empty value, a value beyond int
// and a missing key all give the default. ReadBool gives the default for "yes" and true for a
// nonzero number. An empty value present in the file reads as "" rather than the default, and
// values come back trimmed.
TEST(OrvoIniFile, TypedReads) {
    const auto ini = FromText("[S]\nYes=yes\nTwo=2\nZero=0\nHex=0x1F\nDollar=$10\nNeg=-7\n"
                              "Empty=\nBig=99999999999\nText= padded \n");
    struct Case {
        const char* key;
        int def;
        int expected;
    } cases[] = {{"Yes", 5, 5},   {"Two", 5, 2},     {"Zero", 5, 0},
                 {"Hex", 5, 31},  {"Dollar", 5, 16}, {"Neg", 5, -7},
                 {"Empty", 5, 5}, {"Big", 5, 5},     {"Missing", 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ini->ReadInteger("S", c.key, c.def), c.expected) << c.key;
    EXPECT_TRUE(ini->ReadBool("S", "Yes", true));
    EXPECT_FALSE(ini->ReadBool("S", "Yes", false));
    EXPECT_TRUE(ini->ReadBool("S", "Two", false));
    EXPECT_EQ(ini->ReadString("S", "Empty", "default"), "");
    EXPECT_EQ(ini->ReadString("S", "Missing", "default"), "default");
    EXPECT_EQ(ini->ReadString("S", "Text", ""), "padded");
}

// Parts are split at "|" and trimmed. A positive part counts from the left starting at 1, a
// negative part from the right, and 0 gives the whole value. A part past the end, or a missing
// key, gives the default.
TEST(OrvoIniFile, ReadPartStringTakesTokens) {
    const auto ini = FromText("[S]\nList=a | b | c\n");
    struct Case {
        int part;
        const char* expected;
    } cases[] = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "def"}, {-1, "c"}, {-3, "a"}, {0, "a | b | c"}};
    for (const Case& c : cases)
        EXPECT_EQ(ini->ReadPartString("S", "List", "def", c.part), c.expected) << c.part;
    EXPECT_EQ(ini->ReadPartString("S", "Missing", "def", 1), "def");
}

// Without the alt flag the file's own value wins and the alt document only fills gaps; with it the
// order is reversed. A section found only in the alt document is still read, and with the flag the
// section lines come from the alt document alone. ValueExists also sees alt keys.
TEST(OrvoIniFile, AlternateRuleDecidesWhichDocumentAnswers) {
    auto ini = FromText("[M]\nBoth=own\nOwnOnly=own\n[OwnSection]\nk=own\n");
    auto alt = std::make_unique<IniDocument>();
    alt->SetText(QStringLiteral("[M]\nBoth=alt\nAltOnly=alt\n[AltSection]\nk=alt\n"));
    ini->SetAltFile(std::move(alt));
    struct Case {
        const char* key;
        bool useAlt;
        const char* expected;
    } cases[] = {
        {"Both", false, "own"},    {"Both", true, "alt"},     {"OwnOnly", false, "own"},
        {"OwnOnly", true, "own"},  {"AltOnly", false, "alt"}, {"AltOnly", true, "alt"},
        {"Neither", false, "def"}, {"Neither", true, "def"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini->ReadString("M", c.key, "def", c.useAlt), c.expected)
            << c.key << " alt=" << c.useAlt;
    EXPECT_EQ(ini->ReadSectionValues("AltSection"), QStringList({"k=alt"}));
    EXPECT_EQ(ini->ReadSectionValues("M", true), QStringList({"Both=alt", "AltOnly=alt"}));
    EXPECT_TRUE(ini->ValueExists("M", "AltOnly"));
}

// A temporary write changes reads but not Modified, so the object's destruction leaves the file
// alone. A normal write sets Modified, and destruction then rewrites the file in full.
TEST(OrvoIniFile, WritesBackOnlyWhenModified) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    WriteFile(path, "[S]\nKey=old\n");
    {
        TOrvoIniFile ini(path);
        ini.WriteTempString("S", "Key", "temporary");
        EXPECT_FALSE(ini.Modified());
        EXPECT_EQ(ini.ReadString("S", "Key", ""), "temporary");
    }
    EXPECT_EQ(ReadFile(path), "[S]\nKey=old\n");
    {
        TOrvoIniFile ini(path);
        ini.WriteString("S", "Key", "new");
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF[S]\r\nKey=new\r\n\r\n");
}

// The old section is removed and the new one is appended at the end. Lines without "=" are
// dropped, and blanks around "=" are removed.
TEST(OrvoIniFile, WriteSectionReplacesTheSection) {
    const auto ini = FromText("[S]\nold=1\n[T]\nx=1\n");
    ini->WriteSection("S", {"a=1", "b = 2", "not a key"});
    EXPECT_EQ(ini->Document().SectionValues("S"), QStringList({"a=1", "b=2"}));
    EXPECT_EQ(ini->Document().SectionNames(), QStringList({"T", "S"}));
    EXPECT_TRUE(ini->Modified());
}

// With writes capped at 4096 bytes, the update fails, keeps the old file and leaves no extra file
// in the folder. Modified stays set, so ClearModified is needed or destruction would write again
// once the limit is lifted.
TEST(OrvoIniFile, FullDiskLeavesTheOldFileAndTheModifiedMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    WriteFile(path, "[S]\nKey=old\n");
    {
        TOrvoIniFile ini(path);
        ini.WriteString("S", "Key", QString(100000, u'x'));
        {
            test::FileSizeLimit diskNearlyFull(4096);
            EXPECT_FALSE(ini.UpdateFileIfPossible());
        }
        EXPECT_TRUE(ini.Modified());
        ini.ClearModified();
    }
    EXPECT_EQ(ReadFile(path), "[S]\nKey=old\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));
}

// A read-only file makes UpdateFile fail while memory keeps the new value. ClearModified keeps
// destruction from trying again.
TEST(OrvoIniFile, ReadOnlyFileIsNotReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    WriteFile(path, "[S]\nKey=old\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    TOrvoIniFile ini(path);
    ini.WriteString("S", "Key", "new");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(ini.ReadString("S", "Key", ""), "new");
    EXPECT_EQ(ReadFile(path), "[S]\nKey=old\n");
    ini.ClearModified();
}

// The large old content vanishes completely: the file holds only the new section, Modified is
// cleared and no extra file remains.
TEST(OrvoIniFile, UpdateFileReplacesTheWholeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    WriteFile(path, "[S]\n" + QByteArray(100000, 'x') + "=1\n");
    TOrvoIniFile ini(path);
    ini.EraseSection("S");
    ini.WriteString("T", "k", "v");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF[T]\r\nk=v\r\n\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.ini"}));
}
