// talvocopy-cli print: a project's report into a PDF file, read back with pdftotext.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"
#include "report/PdfText.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// Print prefixes the "print" command. Project writes a project under /p with two files in its Root
// folder and returns the .talvo path, rewriting the same files on each call.
class PrintCommandTest : public ::testing::Test {
protected:
    static test::CliRun Print(const QStringList& arguments) {
        return test::RunCli(QStringList{"print"} + arguments);
    }

    // Files in the project's root only.
    QString Project() {
        WriteFile(folders_.Path("/p/Root/a.mp3"), "x");
        WriteFile(folders_.Path("/p/Root/b.mp3"), "x");
        const QString path = folders_.Path("/p/Bedtime.talvo");
        // The files section has a single entry for the Root folder. The report tests expect this
        // entry to appear as "Main folder", holding 2 files.
        WriteFile(path, "[TalvoCopy Project Options]\nProjectTitle=Bedtime\nTargetPlayer=Custom\n"
                        "[TalvoCopy Project Files]\nRoot | =\n");
        return path;
    }

    test::ScopedFolders folders_;
};

} // namespace

TEST_F(PrintCommandTest, WritesTheReportIntoThePdfFile) {
    const QString pdf = folders_.Path("/out/Bedtime.pdf");
    QDir().mkpath(folders_.Path("/out"));
    // The PDF is written into an /out folder that the test has already created. The command must
    // print the PDF's path on stdout.
    const test::CliRun run = Print({Project(), "--size", "narrow", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(pdf)) << run.out.toStdString();
    // simplified() collapses the page layout's whitespace, so the whole report compares as one
    // line. The line holds the title, the column headings, and the single folder row numbered 1
    // with its 2 files.
    const QString text = test::PdfText(pdf).simplified();
    EXPECT_EQ(text, "Bedtime Folder Files 1. Main folder 2");
}

// A terminal without a screen, or with one that is not reachable, prints all the same.
TEST_F(PrintCommandTest, NeedsNoScreen) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // All the screen variables are removed, and DISPLAY points at a display number nothing serves,
    // so any attempt to open a screen would fail. The PDF must be written regardless.
    environment.insert("DISPLAY", ":97");
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString pdf = folders_.Path("/report.pdf");
    // QProcess is used directly instead of RunCli so that this one child gets the altered
    // environment.
    process.start(TALVO_CLI_PATH, {"print", Project(), "--pdf", pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(test::PdfText(pdf).contains("Main folder"));
}

TEST_F(PrintCommandTest, RefusesWhatItCannotDoWithAReason) {
    const QString project = Project();
    WriteFile(folders_.Path("/plain"), "x");
    const struct {
        QStringList arguments;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{folders_.Path("/none.talvo"), "--pdf", folders_.Path("/r.pdf")},
         2,
         "cannot read the project file"},
        {{project, "--size", "wide", "--pdf", folders_.Path("/r.pdf")}, 2, "unknown print size"},
        {{project}, 2, "no PDF file given"},
        {{project, "--pdf", folders_.Path("/plain/r.pdf")}, 1, "cannot write the PDF file"},
    };
    // Bad arguments exit with 2: an unreadable project, an unknown size or no --pdf. A PDF that
    // cannot be written because its folder is a plain file exits with 1. Each case must give its
    // reason on stderr.
    for (const auto& c : cases) {
        const test::CliRun run = Print(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.reason;
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
    // None of the refused cases may leave a PDF behind.
    EXPECT_FALSE(QFileInfo::exists(folders_.Path("/r.pdf")));
}

TEST_F(PrintCommandTest, HelpNamesTheSizesAndTheFile) {
    const test::CliRun run = Print({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("--size")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("narrow, medium or full"));
    EXPECT_TRUE(run.out.contains("--pdf"));
    // The top-level help must list the print command.
    EXPECT_TRUE(test::RunCli({"--help"}).out.contains("print"));
}
