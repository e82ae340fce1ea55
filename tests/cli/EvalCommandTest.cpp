// "talvocopy-cli eval": the evaluator of test expressions from a shell.
#include "TestEnvironment.h"
#include "cli/CliProcess.h"

#include <gtest/gtest.h>

using talvo::test::CliRun;
using talvo::test::RunCli;

// Each case starts the real CLI in fresh folders and compares standard output exactly, and every
// case expects exit code 0. A leading minus is read as a sign and not an option, "--" ends the
// options, separate arguments "2", "*", "3" form one expression, "5 / 0" comes back as its own
// text, and an empty expression prints an empty line.
TEST(EvalCommand, PrintsTheResultText) {
    const talvo::test::ScopedFolders folders;
    const struct {
        QStringList arguments;
        const char* out;
    } cases[] = {
        {{"eval", "3 > 2"}, "True\n"},
        {{"eval", "-5 + 3"}, "-2\n"}, // a sign is not an option
        {{"eval", "2", "*", "3"}, "6\n"},
        {{"eval", "--", "INC(009)"}, "010\n"},
        {{"eval", "5 / 0"}, "5 / 0\n"},
        {{"eval", ""}, "\n"},
        {{"eval", "FILEEXT(Überall.MP3)"}, ".mp3\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.arguments);
        // The joined arguments name the case in each failure message.
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out) << name;
    }
}

TEST(EvalCommand, SaysWhenAnExpressionNestsTooDeeply) {
    const talvo::test::ScopedFolders folders;
    // Repeating the BETWEEN prefix 400 times builds one expression too deep to evaluate; the
    // command must fail with exit code 1, say why on stderr and print no result.
    const CliRun run = RunCli({"eval", QStringLiteral("5 BETWEEN 1,").repeated(400) + "9"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("nested too deeply")) << run.err.toStdString();
}

TEST(EvalCommand, HelpAndUsage) {
    const talvo::test::ScopedFolders folders;
    const CliRun help = RunCli({"eval", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("EXPR"));
    // A missing EXPR is a usage error: exit code 2 and the message on stderr. --help is not an
    // error: it exits 0 and prints to stdout.
    const CliRun missing = RunCli({"eval"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("wrong number of arguments"));
}
