// talvocopy-cli scan on real source folders and the bundled profiles.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"
#include "support/FileNameBytes.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// Project writes Scan.talvo with the given option lines and files section. Every call overwrites
// the same path under /p.
class ScanCommandTest : public ::testing::Test {
protected:
    static test::CliRun Scan(const QStringList& arguments) {
        return test::RunCli(QStringList{"scan"} + arguments);
    }

    QString Project(const QByteArray& options, const QByteArray& files) {
        const QString path = folders_.Path("/p/Scan.talvo");
        WriteFile(path, "[TalvoCopy Project Options]\nProjectTitle=Scan\n" + options +
                            "\n[TalvoCopy Project Files]\n" + files);
        return path;
    }

    test::ScopedFolders folders_;
};

} // namespace

TEST_F(ScanCommandTest, DemoProjectScansWithTotalsReportAndVerdict) {
    // The demo project comes from the source tree. The output starts with the title line, which
    // carries the file totals, then the player line, and the report later contains a
    // rewritten-name notice.
    const test::CliRun run = Scan({TALVO_SOURCE_DIR "/data/demo/Demo.talvo"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n');
    EXPECT_TRUE(lines[0].startsWith("Demo Project: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" files in ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Player: Generic MP3 Stick")) << lines[1].toStdString();
    EXPECT_TRUE(run.out.contains("rewritten as")) << run.out.toStdString();
}

TEST_F(ScanCommandTest, CriticalErrorGivesExitCodeThree) {
    WriteFile(folders_.Path("/p/Big/a.mp3"), "x");
    // A profile file placed in ProgData defines the "Strict" player with one check whose tone is
    // CRITICAL. The project selects that player; a critical result makes scan exit with 3 while
    // still printing the check's text.
    WriteFile(folders_.ProgData() + "/TalvoCopy-test.ctl",
              "[Strict]\nTitle=Strict Player\nMultiLevelFolders=4\n"
              "Check1Rule=\\.wav$\nCheck1Type=ALL\nCheck1Tone=CRITICAL\nCheck1Text=Only WAV\n");
    const test::CliRun run = Scan({Project("TargetPlayer=Strict", "Big | Big\\=\n")});
    EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Only WAV"));
}

TEST_F(ScanCommandTest, NamesInNoValidUtf8AreShownReadably) {
    ASSERT_TRUE(
        test::WriteFileBytes(EncodeFileName(folders_.Path("/p/Music")) + "/Cr\xe8me.mp3", "abc"));
    const QString csv = folders_.Path("/list.csv");
    const test::CliRun run = Scan(
        {Project("TargetPlayer=Custom\nMultiLevelFolders=4", "Music | Music\\=\n"), "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The report shows the raw byte escaped as \xE8 in the source path and gives the name the
    // target will get, Crème.
    EXPECT_TRUE(run.out.contains("/p/Music/Cr\\xE8me.mp3: the name is not valid UTF-8 and is "
                                 "written as Music\\Crème.mp3"))
        << run.out.toStdString();
    // If a replacement character appeared, an undecodable byte would have reached the output.
    EXPECT_FALSE(run.out.contains(QChar(0xFFFD))) << "every byte printed is UTF-8";
    // In the CSV, the source path keeps the escape while the target name is written in UTF-8
    // bytes.
    EXPECT_TRUE(ReadFile(csv).contains("/p/Music/Cr\\xE8me.mp3\",\"Music\\Cr\xc3\xa8me.mp3"));
}

TEST_F(ScanCommandTest, CsvExportIsWritten) {
    WriteFile(folders_.Path("/p/Music/a.mp3"), "abc");
    const QString csv = folders_.Path("/list.csv");
    const test::CliRun run = Scan(
        {Project("TargetPlayer=Custom\nMultiLevelFolders=4", "Music | Music\\=\n"), "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadFile(csv).contains("Music\\a.mp3"));
    // A project file that cannot be read makes scan exit with 2.
    EXPECT_EQ(Scan({folders_.Path("/none.talvo")}).exitCode, 2);
}
