// "talvocopy-cli check": the rule status report of a project as plain text, and the
// verdict as the exit code.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"

#include <QDir>
#include <gtest/gtest.h>

using talvo::test::CliRun;
using talvo::test::RunCli;
using talvo::test::WriteFile;

namespace {

// Each test owns a fresh ScopedFolders, where ProjectWithRules writes its profile overlay, source
// folder and project.
class CheckCommandTest : public ::testing::Test {
protected:
    // A player of the test's own (an overlay of the bundled profiles) and a project for
    // it whose only source folder holds the files named (none: rules are judged on an
    // empty list).
    QString ProjectWithRules(const QByteArray& rules, const QStringList& files = {}) {
        // The rules are appended right after the one-structure profile header, so an empty string
        // gives a player with no checks.
        WriteFile(folders_.ProgData() + "/TalvoCopy-test.ctl",
                  "[TestStick]\nTitle=Test Stick\nStructure0=Folders\n" + rules);
        QDir().mkpath(folders_.Path("/songs"));
        for (const QString& file : files)
            WriteFile(folders_.Path("/songs/") + file, "x");
        const QString project = folders_.Path("/Checked.talvo");
        // The project targets that player's structure 0 and has a single file line: the songs
        // folder pattern mapped to Songs.
        WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Checked\n"
                           "TargetPlayer=TestStick\nTargetStruct=0\n"
                           "[TalvoCopy Project Files]\n" +
                               folders_.Path("/songs/*.*").toUtf8() + "=Songs\n");
        return project;
    }

    talvo::test::ScopedFolders folders_;
};

} // namespace

// With no files, the EVERY rule passes on the empty list, while a rule without a type fails with 0
// matching entries. A failed rule's tone then sets the exit code: 0 for INFO, 1 for WARN, 3 with
// no tone and 4 for CRITICAL. A pattern that does not compile is shown as failed yet leaves the
// code at 0, and the bold tags of the error text are dropped from the report.
TEST_F(CheckCommandTest, ExitCodeTellsTheVerdict) {
    const struct {
        const char* name;
        QByteArray rules;
        int exitCode;
        const char* shown;
    } cases[] = {
        {"passed", "Check1Type=EVERY\nCheck1Rule=\\.mp3$\nCheck1Text=Only MP3", 0, "✔ Only MP3"},
        {"note", "Check1Rule=\\.mp3$\nCheck1Tone=INFO\nCheck1Text=Some MP3", 0, "➔ Some MP3"},
        {"warning", "Check1Rule=\\.mp3$\nCheck1Tone=WARN\nCheck1Text=Some MP3", 1,
         "✱ Some MP3\n0 matching entries"},
        {"error", "Check1Rule=\\.mp3$\nCheck1Text=Some <b>MP3</b>", 3,
         "✖ Some MP3\n0 matching entries"},
        {"critical", "Check1Rule=\\.mp3$\nCheck1Tone=CRITICAL\nCheck1Text=Some MP3", 4,
         "✖ ✖ Some MP3\n0 matching entries\nCritical error"},
        {"bad pattern", "Check1Rule=(\nCheck1Text=Broken", 0,
         "✖ Broken\n(invalid check pattern or test)"},
        // Passed warnings and notes show nothing of their own.
        {"passed warning", "Check1Type=EVERY\nCheck1Rule=\\.mp3$\nCheck1Tone=WARN\nCheck1Text=MP3",
         0, "All player checks passed."},
        {"no rules", "", 0, "This player type has no checks."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli({"check", ProjectWithRules(c.rules)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.shown))) << run.out.toStdString();
        // Every report must come out as plain text, without tag brackets, entity ampersands or
        // carriage returns.
        EXPECT_FALSE(run.out.contains(u'<') || run.out.contains(u'&') || run.out.contains(u'\r'))
            << run.out.toStdString();
    }
}

TEST_F(CheckCommandTest, ATestThatNestsTooDeeplyIsInvalid) {
    // Four hundred nested BETWEEN clauses are refused as invalid even though the file a.mp3 gives
    // the rule an entry to test, and the verdict stays at exit code 0, as for a bad pattern.
    const QByteArray rules = "Check1Type=TEST\nCheck1Rule=.\nCheck1Text=Deep\nCheck1Test=" +
                             QByteArray("5 BETWEEN 1,").repeated(400) + "9";
    const CliRun run = RunCli({"check", ProjectWithRules(rules, {"a.mp3"})});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("✖ Deep\n(invalid check pattern or test)")))
        << run.out.toStdString();
}

TEST_F(CheckCommandTest, RefusesWhatItCannotRead) {
    // An unreadable project is a usage error with code 2, while help for the command exits 0.
    const CliRun missing = RunCli({"check", folders_.Path("/missing.talvo")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the project file"));
    const CliRun help = RunCli({"check", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("PROJECT"));
}
