// The command-line tool as an operator runs it: a real process with its own folders.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"
#include "support/IniDocument.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// Every test runs the tool in a fresh ScopedFolders; Cli only forwards to RunCli.
class CliTest : public ::testing::Test {
protected:
    static test::CliRun Cli(const QStringList& arguments) { return test::RunCli(arguments); }

    test::ScopedFolders folders_;
};

} // namespace

// Each case names text that must appear on standard output and on standard error. An empty string
// is contained in any text, so it checks nothing for that stream. Usage errors exit 2 and help or
// version exits 0, and with no arguments the usage still goes to standard output.
TEST_F(CliTest, HelpVersionAndUsageErrors) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {{"--help"}, 0, "Commands:", ""},
        {{"--version"}, 0, "talvocopy-cli ", ""},
        {{}, 2, "Usage:", ""},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"convert", "--help"}, 0, "OUT", ""},
        {{"players", "--help"}, 0, "archived", ""},
        {{"show", "--help"}, 0, "PROJECT", ""},
        {{"settings", "--help"}, 0, "settings", ""},
        {{"convert", "only-one"}, 2, "", "wrong number of arguments"},
        {{"players", "--bogus"}, 2, "", "bogus"},
        {{"--yes", "--no", "players"}, 2, "", "--yes and --no"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = Cli(c.arguments);
        // The joined arguments label a failing case.
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.out.contains(c.inOut)) << name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.inErr)) << name << ": " << run.err.toStdString();
    }
}

TEST_F(CliTest, ConvertMigratesAnOldProjectFile) {
    const QString in = folders_.Path("/Old Songs.plvcopy");
    WriteFile(in, "[TalvoCopy Project Options]\n"
                  "ProjectTitle=Old Songs\n"
                  "TalvoStyleCopy=1\n"
                  "SingleLevelFolders=1\n"
                  "DeleteExistingFiles=1\n"
                  "LeaveRootFiles=1\n"
                  "IncludeEmptySubdirs=1\n"
                  "ZedavirerOffSignal=1\n"
                  "VerifyFileMD5=9\n"
                  "[TalvoCopy Project Files]\n"
                  "/srv/songs/*.* | Songs=Every song\n");
    const QString out = folders_.Path("/Old Songs.talvo");
    const test::CliRun run = Cli({"convert", in, out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    IniDocument doc;
    doc.SetUtf8(ReadFile(out));
    const QString options = "TalvoCopy Project Options";
    // ProjectNotes is absent from the input, yet it is written, as the last key of the section.
    EXPECT_EQ(doc.SectionKeys(options).first(), "ProjectTitle");
    EXPECT_EQ(doc.SectionKeys(options).last(), "ProjectNotes");
    // The input holds none of these keys, so each value here is set by convert; VerifyFileMD5
    // keeps its key, but 9 becomes 3.
    EXPECT_EQ(doc.Value(options, "TargetPlayer"), "Talvo");
    EXPECT_EQ(doc.Value(options, "TargetStruct"), "0");
    EXPECT_EQ(doc.Value(options, "MultiLevelFolders"), "1");
    EXPECT_EQ(doc.Value(options, "InitializeDrive"), "1");
    EXPECT_EQ(doc.Value(options, "IncludeEmptyDirs"), "1");
    EXPECT_EQ(doc.Value(options, "VerifyFileMD5"), "3");
    // All six legacy keys must be gone from the converted file.
    for (const char* legacy : {"IncludeEmptySubdirs", "ZedavirerOffSignal", "TalvoStyleCopy",
                               "SingleLevelFolders", "DeleteExistingFiles", "LeaveRootFiles"})
        EXPECT_FALSE(doc.KeyExists(options, legacy)) << legacy;
    // The file line comes back as one value whose equals sign is escaped as backslash-equals.
    EXPECT_EQ(doc.SectionValues("TalvoCopy Project Files"),
              QStringList({"/srv/songs/*.* | Songs\\=Every song"}));
}

TEST_F(CliTest, ConvertRefusesInputItCannotRead) {
    const test::CliRun missing =
        Cli({"convert", folders_.Path("/missing.talvo"), folders_.Path("/o.talvo")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the project file"));
    // The reason fits on one line, so stderr holds exactly one newline.
    EXPECT_EQ(missing.err.count('\n'), 1) << "one line of reason";
    // A folder given as input is refused the same way, and no output file is created.
    const test::CliRun folder = Cli({"convert", folders_.Path(), folders_.Path("/o.talvo")});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(folders_.Path("/o.talvo")));
}

TEST_F(CliTest, ConvertReportsATargetItCannotWrite) {
    const QString in = folders_.Path("/p.talvo");
    WriteFile(in, "[TalvoCopy Project Options]\nProjectTitle=P\n");
    // An unwritable target exits 1, unlike unreadable input, which exits 2.
    const test::CliRun run = Cli({"convert", in, folders_.Path("/no/such/folder/p.talvo")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("cannot write"));
    // A device is neither read as the old content nor replaced by the new.
    const test::CliRun device = Cli({"convert", in, "/dev/full"});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_TRUE(device.err.contains("not a regular file")) << device.err.toStdString();
    // /dev/full is a character device and must still be one after the run.
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    // /dev/zero gives bytes without end; show refuses it as not a regular file with code 2.
    const test::CliRun endless = Cli({"show", "/dev/zero"});
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_TRUE(endless.err.contains("not a regular file"));
}

TEST_F(CliTest, PlayersListsTheBundledProfiles) {
    const test::CliRun run = Cli({"players"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("GenericMP3\t"));
    EXPECT_TRUE(run.out.contains("Talvo\t"));
    EXPECT_TRUE(run.out.contains("structure 0: "));
    // Archived profiles are listed only when --archived is given.
    EXPECT_FALSE(run.out.contains("[archived]"));
    EXPECT_TRUE(Cli({"players", "--archived"}).out.contains("[archived]"));
}

TEST_F(CliTest, SettingsPrintsTheSummaryAndKeepsALog) {
    const test::CliRun run = Cli({"settings"});
    // The summary is checked against the values of a fresh user folder.
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("Language: English; Max Concurrent Formats: 2; Hash Method: "
                                 "128-bit MD5; Sound Notifications: On; "));
    EXPECT_TRUE(QFileInfo::exists(folders_.UserData() + "/TalvoCopy.ini"));
    // Exactly one log named TalvoCopy *.log is made in the user folder, and it holds both the
    // start and end lines.
    const QStringList logs = QDir(folders_.UserData()).entryList({"TalvoCopy *.log"});
    ASSERT_EQ(logs.size(), 1);
    const QByteArray log = ReadFile(folders_.UserData() + "/" + logs[0]);
    EXPECT_TRUE(log.contains(" started\n"));
    EXPECT_TRUE(log.trimmed().endsWith(" ended"));
}

TEST_F(CliTest, ShowPrintsTheDemoProject) {
    // The demo project from the source tree names the Generic MP3 Stick player and four file
    // specifications.
    const test::CliRun run = Cli({"show", TALVO_SOURCE_DIR "/data/demo/Demo.talvo"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Player: Generic MP3 Stick (GenericMP3)"));
    EXPECT_TRUE(run.out.contains("File specifications: 4"));
}
