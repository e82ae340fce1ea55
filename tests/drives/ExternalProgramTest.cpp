/*
 * Checks ExecAndWait and its helpers by running /bin/sh scripts under a RecordingJob, which counts
 * pumps and pauses and can request a stop after a set number of pumps. A successful run logs
 * nothing. A failing run logs the command line as CommandLineText quotes it, followed by the exit
 * code or start error and the last line written to standard error. WaitForExit polls in 500 ms
 * pauses up to a limit, and a stop request leads to a 15 s grace wait before the program is ended.
 */
#include "drives/ExternalProgram.h"

#include "TestFiles.h"
#include "app/ProgramLog.h"
#include "drives/DriveJob.h"
#include "drives/RecordingJob.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

using namespace talvo;
using talvo::test::RecordingJob;

namespace {

const QString kShell = QStringLiteral("/bin/sh");

// With -c, the first extra argument becomes $0 and the rest $1, $2 and so on, which is why callers
// pass "sh" first.
bool RunShell(RecordingJob& job, const QString& script, const QStringList& extra = {}) {
    return ExecAndWait(job, kShell, QStringList{"-c", script} + extra);
}

QString ShellExecText(const QString& script) {
    return "Exec '/bin/sh' '-c \"" + script + "\"'";
}

// Signal 0 only probes for the process. A failure other than ESRCH, such as EPERM, still means it
// exists, and an unreaped child also counts.
bool ProcessExists(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

// Arguments that are empty or hold a space or tab are double-quoted. Quotes and semicolons pass
// unchanged, and all arguments are joined by single spaces.
TEST(ExternalProgram, CommandLineTextQuotesEmptyAndSpacedArguments) {
    const struct {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{}, ""},
        {{"/dev/sdb1"}, "/dev/sdb1"},
        {{"-F", "32", "-s", "64", "/dev/sdb1"}, "-F 32 -s 64 /dev/sdb1"},
        {{"-n", "MY MUSIC", "/dev/sdb1"}, "-n \"MY MUSIC\" /dev/sdb1"},
        {{"-n", "", "/dev/sdb1"}, "-n \"\" /dev/sdb1"},
        {{"tab\there"}, "\"tab\there\""},
        {{"a'b;c"}, "a'b;c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(CommandLineText(c.arguments), c.expected);
    }
}

TEST(ExternalProgram, SuccessLogsNothing) {
    RecordingJob job;
    EXPECT_TRUE(RunShell(job, "echo chatter; echo warning >&2; exit 0"));
    EXPECT_TRUE(job.Lines().isEmpty()) << job.Text();
    EXPECT_EQ(job.Pauses(), 0);
}

// test compares $1 with $2. Any splitting or expansion of the awkward text by a shell would make
// them differ and the run fail.
TEST(ExternalProgram, ArgumentsReachTheProgramWithoutAShell) {
    const QString awkward = QStringLiteral("MY DISK; rm -rf $HOME `id` \"x\"");
    RecordingJob job;
    EXPECT_TRUE(RunShell(job, "test \"$1\" = \"$2\"", {"sh", awkward, awkward})) << job.Text();
}

// cat ends at once only if its input is already closed; read then fails and the script exits 0.
// Input left open would hold cat until the stop after 200 pumps.
TEST(ExternalProgram, ProgramAskingForInputReadsNothing) {
    RecordingJob job;
    job.StopAfterPumps(200); // a program left waiting for input would run into this stop
    EXPECT_TRUE(RunShell(job, "cat; read answer || exit 0; exit 7")) << job.Text();
}

TEST(ExternalProgram, NonZeroExitCodeIsLogged) {
    const struct {
        QString script;
        QString returnCode;
    } cases[] = {{"exit 3", "3"}, {"exit 255", "255"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        RecordingJob job;
        EXPECT_FALSE(RunShell(job, c.script));
        EXPECT_EQ(job.Lines(),
                  QStringList{ShellExecText(c.script) + " [FAILED] Return Code " + c.returnCode});
    }
}

// Standard output is ignored. The last non-blank line of standard error is trimmed and logged, so
// "  disk is busy  " gives "disk is busy" and the blank lines after it are skipped.
TEST(ExternalProgram, LastErrorOutputLineExplainsAFailure) {
    const QString script =
        "echo stdout text; printf 'first\\n  disk is busy  \\n\\n \\n' >&2; exit 1";
    RecordingJob job;
    EXPECT_FALSE(RunShell(job, script));
    const QStringList expected{ShellExecText(script) + " [FAILED] Return Code 1",
                               "Exec '/bin/sh' said: disk is busy"};
    EXPECT_EQ(job.Lines(), expected);
}

// Each start failure logs its errno through ResultSuffix. A missing path or a name not found on
// the search path gives ENOENT; a file without execute permission or a folder gives EACCES.
TEST(ExternalProgram, StartFailureLogsTheReason) {
    QTemporaryDir folder;
    const QString notExecutable = folder.filePath("not-executable");
    test::WriteFile(notExecutable, "#!/bin/sh\nexit 0\n");
    const struct {
        QString program;
        int error;
    } cases[] = {
        {folder.filePath("missing"), ENOENT},
        {"talvo-no-such-program", ENOENT},
        {notExecutable, EACCES},
        {folder.path(), EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        RecordingJob job;
        EXPECT_FALSE(ExecAndWait(job, c.program, {"-n", "MY DISK"}));
        const QString exec = "Exec '" + c.program + "' '-n \"MY DISK\"'";
        EXPECT_EQ(job.Lines(), QStringList{ResultSuffix(exec, c.error)});
    }
}

// A program killed by a signal reports 128 plus the signal number, as a shell does, so SIGTERM
// (15) gives 143. ulimit -c 0 keeps the segfault from writing a core file.
TEST(ExternalProgram, CrashReportsTheSignalLikeAShell) {
    const struct {
        QString script;
        int signal;
    } cases[] = {
        {"ulimit -c 0; kill -SEGV $$", SIGSEGV},
        {"kill -TERM $$", SIGTERM},
        {"kill -KILL $$", SIGKILL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        RecordingJob job;
        EXPECT_FALSE(RunShell(job, c.script));
        EXPECT_EQ(job.Lines(), QStringList{ShellExecText(c.script) + " [FAILED] Return Code " +
                                           QString::number(128 + c.signal)});
    }
}

// The stop comes after 2 pumps. The 15 s grace time then runs as 30 pauses of 500 ms, each with a
// pump, before the program is ended. Because exec replaces the shell with sleep, the PID in the
// file belongs to the sleeping process, which must be gone afterwards.
TEST(ExternalProgram, StopEndsAProgramThatOutlastsTheGraceTime) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("pid");
    const QString script = "echo $$ > \"$1\"; exec /bin/sleep 60";
    RecordingJob job;
    job.StopAfterPumps(2);
    QElapsedTimer clock;
    clock.start();

    EXPECT_FALSE(RunShell(job, script, {"sh", pidFile}));

    EXPECT_LT(clock.elapsed(), 10000) << "the grace time is paused by the job, not slept";
    const QString exec = "Exec '/bin/sh' '-c \"" + script + "\" sh " + pidFile + "'";
    const QStringList expected{exec + " WaitForSingleObject [FAILED] Error 258",
                               exec + " Terminated after 15 seconds",
                               exec + " [FAILED] Return Code 259"};
    EXPECT_EQ(job.Lines(), expected);
    EXPECT_EQ(job.PausedMs(), 15000);
    EXPECT_EQ(job.Pauses(), 30);
    EXPECT_EQ(job.Pumps(), 2 + 30) << "the wait loop stops at the request";
    const qint64 pid = test::ReadFile(pidFile).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(ProcessExists(pid)) << "killed and reaped";
}

// A stop is requested at once, but a program that ends 0.3 s into the grace time keeps its own
// result: there is no termination line and far fewer than 30 pauses.
TEST(ExternalProgram, ProgramEndingWithinTheGraceTimeIsNotTerminated) {
    const struct {
        QString script;
        bool succeeds;
        QStringList failureLines;
    } cases[] = {
        {"sleep 0.3; exit 0", true, {}},
        {"sleep 0.3; exit 4", false, {" [FAILED] Return Code 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        RecordingJob job;
        job.StopAfterPumps(0);
        job.SleepInPause(100);

        EXPECT_EQ(RunShell(job, c.script), c.succeeds);

        const QString exec = ShellExecText(c.script);
        QStringList expected{exec + " WaitForSingleObject [FAILED] Error 258"};
        for (const QString& failure : c.failureLines)
            expected << exec + failure;
        EXPECT_EQ(job.Lines(), expected);
        EXPECT_GT(job.Pauses(), 0);
        EXPECT_LT(job.Pauses(), 30);
    }
}

// The pause count is the limit divided by 500 ms, rounded up, and zero for a zero or negative
// limit: 1200 ms gives 3. When the limit runs out, the process is killed, false is returned and
// nothing is logged.
TEST(ExternalProgram, WaitForExitChecksEveryHalfSecondUntilTheLimit) {
    const struct {
        int limitMs;
        int pauses;
    } cases[] = {{0, 0}, {-500, 0}, {500, 1}, {1000, 2}, {1200, 3}, {15000, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limitMs);
        QProcess sleeper;
        sleeper.start("/bin/sleep", {"60"});
        ASSERT_TRUE(sleeper.waitForStarted());
        RecordingJob job;

        EXPECT_FALSE(WaitForExit(job, sleeper, c.limitMs));

        EXPECT_EQ(job.Pauses(), c.pauses);
        EXPECT_EQ(job.Pumps(), c.pauses);
        EXPECT_EQ(sleeper.state(), QProcess::NotRunning);
        EXPECT_TRUE(job.Lines().isEmpty()) << job.Text();
    }
}

TEST(ExternalProgram, WaitForExitReturnsAtOnceForAnEndedProcess) {
    QProcess quick;
    quick.start(kShell, {"-c", "exit 5"});
    ASSERT_TRUE(quick.waitForFinished());
    RecordingJob job;

    EXPECT_TRUE(WaitForExit(job, quick, 15000));

    EXPECT_EQ(job.Pauses(), 0);
    EXPECT_EQ(quick.exitCode(), 5);
}
