/*
 * These tests check the folder getters, folder macro expansion, template path detection and the
 * application control file. The folders come from a per-test ScopedFolders set through the
 * environment, and the control file lives in its ProgData folder. Reads and writes go through the
 * open control file. ControlFileOnDisk parses the file separately, so it shows only what has
 * actually reached the disk. Tests that check the disk call CloseApplicationControlFile first,
 * except where a value must be on disk while the file is still open.
 */
#include "support/FolderMacros.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "support/IniDocument.h"
#include "support/OrvoIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

// The control file is opened once per process and remembers the folder it was opened in,
// so every test starts and ends with it closed.
class FolderMacros : public ::testing::Test {
protected:
    void SetUp() override { CloseApplicationControlFile(); }
    void TearDown() override { CloseApplicationControlFile(); }

    // Where every test expects the control file to be: "application.ctl" directly inside the
    // test's ProgData folder.
    QString ControlFilePath() const {
        return folders_.ProgData() + QStringLiteral("/application.ctl");
    }

    // Parses the file straight from disk, independent of the open control file. A load failure is
    // only a non-fatal expectation, so the caller then gets an empty document and its own checks
    // fail too.
    IniDocument ControlFileOnDisk() const {
        IniDocument doc;
        EXPECT_TRUE(LoadIniDocument(ControlFilePath(), doc));
        return doc;
    }

    // ProgData does not exist yet when a test begins, as FirstUseRecordsTheFoldersOnDisk asserts.
    test::ScopedFolders folders_{true};
};

// The section of the control file that holds the recorded folders and the application values.
const QString kApplication = QStringLiteral("Application");

} // namespace

// Both document macros resolve to the same "/Docs" folder. Each temp folder is "/temp" under its
// data folder.
TEST_F(FolderMacros, FoldersComeFromTheEnvironment) {
    EXPECT_EQ(ProgFilesDir(), folders_.ProgFiles());
    EXPECT_EQ(ProgDataDir(), folders_.ProgData());
    EXPECT_EQ(UserDataDir(), folders_.UserData());
    EXPECT_EQ(ProgDocsDir(), folders_.Path(QStringLiteral("/Docs")));
    EXPECT_EQ(UserDocsDir(), folders_.Path(QStringLiteral("/Docs")));
    EXPECT_EQ(ProgTempDir(), folders_.ProgData() + QStringLiteral("/temp"));
    EXPECT_EQ(UserTempDir(), folders_.UserData() + QStringLiteral("/temp"));
}

// A value ending in "//" comes back without the delimiters, so joining "/x" gives a single slash.
TEST_F(FolderMacros, EnvironmentFolderLosesItsTrailingDelimiter) {
    // ScopedFolders puts the variable back when the test ends.
    qputenv("TALVOCOPY_USERDATA", folders_.UserData().toUtf8() + "//");
    EXPECT_EQ(UserDataDir(), folders_.UserData());
    EXPECT_EQ(ExpandFolderMacros(QStringLiteral("{UserData}/x")),
              folders_.UserData() + QStringLiteral("/x"));
}

// Macro names match in any case, and the text after a macro stays as written, including a
// backslash. Unknown names, doubled braces and an unclosed brace pass through unchanged. A null
// string gives a null string, and {Language} gives "English" until a language is written.
TEST_F(FolderMacros, ExpandsEveryMacroWithoutRegardToCase) {
    const QString progData = folders_.ProgData();
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("{ProgFiles}/a"), folders_.ProgFiles() + QStringLiteral("/a")},
        {QStringLiteral("{PROGDATA}\\b"), progData + QStringLiteral("\\b")},
        {QStringLiteral("{userdata}"), folders_.UserData()},
        {QStringLiteral("{ProgDocs}|{UserDocs}"),
         folders_.Path(QStringLiteral("/Docs|")) + folders_.Path(QStringLiteral("/Docs"))},
        {QStringLiteral("{ProgTemp} {UserTemp}"),
         progData + QStringLiteral("/temp ") + folders_.UserData() + QStringLiteral("/temp")},
        {QStringLiteral("{AppName}.ini"), QStringLiteral("TalvoCopy.ini")},
        {QStringLiteral("{ProgData}{ProgData}"), progData + progData},
        {QStringLiteral("{Language}"), QStringLiteral("English")},
        {QStringLiteral("{Unknown} {{Title}} {ProgData"),
         QStringLiteral("{Unknown} {{Title}} {ProgData")},
        {QStringLiteral("no macro here"), QStringLiteral("no macro here")},
        {QString(), QString()},
    };
    // SCOPED_TRACE names the input text in any failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ExpandFolderMacros(c.text), c.expected);
    }
}

// A written language takes effect in expansion at once, without closing the control file.
TEST_F(FolderMacros, LanguageMacroFollowsTheControlFile) {
    WriteApplicationValue(QStringLiteral("Language"), QStringLiteral("Deutsch"));
    EXPECT_EQ(ExpandFolderMacros(QStringLiteral("{ProgFiles}/{Language}.lng")),
              folders_.ProgFiles() + QStringLiteral("/Deutsch.lng"));
}

// Only paths under ProgData + "/Template Projects" count, matched without regard to case and
// including subfolders. The same folder under UserData, or with no ProgData prefix, does not.
TEST_F(FolderMacros, TemplatePathsBeginWithTheTemplateFolder) {
    const QString progData = folders_.ProgData();
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {progData + QStringLiteral("/Template Projects/a.talvo"), true},
        {progData + QStringLiteral("/TEMPLATE Projects/Archive/a.talvo"), true},
        {progData + QStringLiteral("/Projects/a.talvo"), false},
        {folders_.UserData() + QStringLiteral("/Template Projects/a.talvo"), false},
        {QStringLiteral("/Template Projects/a.talvo"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(IsTemplatePath(c.path), c.expected);
    }
}

// The first read creates the folder and the file and stores all five folder keys. That the keys
// are found while the file is still open shows they are written at once.
TEST_F(FolderMacros, FirstUseRecordsTheFoldersOnDisk) {
    ASSERT_FALSE(QFileInfo::exists(folders_.ProgData()));
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("ProgData")), folders_.ProgData());

    // Other programs read the file while this one still runs: the folders must be there
    // before the control file is closed.
    const IniDocument disk = ControlFileOnDisk();
    const struct {
        const char* key;
        QString expected;
    } cases[] = {
        {"ProgFiles", folders_.ProgFiles()},
        {"ProgData", folders_.ProgData()},
        {"UserData", folders_.UserData()},
        {"ProgTemp", folders_.ProgData() + QStringLiteral("/temp")},
        {"UserTemp", folders_.UserData() + QStringLiteral("/temp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(disk.Value(kApplication, QString::fromLatin1(c.key)).trimmed(), c.expected);
    }
}

// An existing file is read as it is: its values answer reads, a missing key gives an empty
// QString, and on close its own keys survive next to the added folder keys.
TEST_F(FolderMacros, KeepsValuesTheInstallerWrote) {
    test::WriteFile(ControlFilePath(), "[Application]\r\nLanguage=French\r\nEdition=Station\r\n");
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("Language")), QStringLiteral("French"));
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("Missing")), QString());
    CloseApplicationControlFile();

    const IniDocument disk = ControlFileOnDisk();
    EXPECT_EQ(disk.Value(kApplication, QStringLiteral("Edition")).trimmed(),
              QStringLiteral("Station"));
    EXPECT_EQ(disk.Value(kApplication, QStringLiteral("UserData")).trimmed(), folders_.UserData());
}

// A written value is readable straight away and is on disk after the close.
TEST_F(FolderMacros, WrittenValueReachesTheDiskOnClose) {
    WriteApplicationValue(QStringLiteral("Edition"), QStringLiteral("Station"));
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("Edition")), QStringLiteral("Station"));
    CloseApplicationControlFile();
    EXPECT_EQ(ControlFileOnDisk().Value(kApplication, QStringLiteral("Edition")).trimmed(),
              QStringLiteral("Station"));
}

// Forgetting drops the pending disk change but not the value in memory. The folder keys still
// reach the disk, because they were written when the file was first opened.
TEST_F(FolderMacros, ForgottenChangesStayInMemory) {
    test::WriteFile(ControlFilePath(), "[Application]\r\nLanguage=French\r\n");
    WriteApplicationValue(QStringLiteral("Language"), QStringLiteral("Français"));
    ForgetApplicationFileChanges();
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("Language")), QStringLiteral("Français"));
    CloseApplicationControlFile();

    const IniDocument disk = ControlFileOnDisk();
    EXPECT_EQ(disk.Value(kApplication, QStringLiteral("Language")).trimmed(),
              QStringLiteral("French"));
    EXPECT_EQ(disk.Value(kApplication, QStringLiteral("ProgData")).trimmed(), folders_.ProgData());
}

// A regular file where the program data folder should be: the control file cannot exist.
TEST_F(FolderMacros, UnusableControlFileStillGivesTheDefaultLanguage) {
    // With ProgData a regular file, reads give empty values and {Language} keeps its default. A
    // write still changes the value in memory, and the close leaves the blocking file's content
    // "x" as it was.
    test::WriteFile(folders_.ProgData(), "x");
    EXPECT_EQ(ReadApplicationValue(QStringLiteral("Edition")), QString());
    EXPECT_EQ(ExpandFolderMacros(QStringLiteral("{Language}")), QStringLiteral("English"));
    WriteApplicationValue(QStringLiteral("Language"), QStringLiteral("Deutsch"));
    EXPECT_EQ(ExpandFolderMacros(QStringLiteral("{Language}")), QStringLiteral("Deutsch"));
    CloseApplicationControlFile();
    EXPECT_EQ(test::ReadFile(folders_.ProgData()), QByteArray("x"));
}
