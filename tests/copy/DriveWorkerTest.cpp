/*
 * Exercises the drive worker end to end, driving it through RecordingLink against the fixture's
 * project library and a destination folder. Each test builds the project, prepares the
 * destination, runs a list of TDriveStates commands and then checks the states the link reported,
 * its device log, counts and progress, and what is left on disk. The onState and onProgress hooks
 * let a test act while the job runs, for example to stop it or to note the progress reached when a
 * step begins. A run with no commands only scans the destination, and a null project reports the
 * drive as not connected.
 */
#include "copy/WorkerFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>

namespace talvo {
namespace {

using test::ReadFile;
using test::RecordingLink;
using test::WriteFile;

class DriveWorkerTest : public test::WorkerFixture {};

// The full job's commands in order; a job whose steps all succeed is expected to report them in
// this order and then dsComplete.
const TDriveStates kCopyJob = {dsTesting, dsEmptying, dsCopying, dsVerifying};

TEST_F(DriveWorkerTest, CopiesAndVerifiesAFolder) {
    const auto project = Project();
    const QString dest = Destination("stick");
    WriteFile(dest + "old/stale.mp3", "stale");
    RecordingLink link(dest);

    link.Run(kCopyJob, project.get());

    EXPECT_EQ(link.states,
              (std::vector<TDriveState>{dsTesting, dsEmptying, dsCopying, dsVerifying, dsComplete}))
        << link.Log();
    EXPECT_EQ(link.errorCode, 0);
    EXPECT_EQ(ReadFile(dest + "Music/Album/Disc 2/03 Third.mp3"), QByteArray(30000, 'c'));
    EXPECT_FALSE(QFile::exists(dest + "old"));
    // The drive test's scratch file must not survive the job.
    EXPECT_FALSE(QFile::exists(dest + "$$test$$.tmp"));
    EXPECT_EQ(link.LogLines("Directory \"old\" removed. [OK]").size(), 1) << link.Log();
    EXPECT_EQ(link.LogLines("] -> \"").size(), 0);
    // Exactly one successful copy line for the first track, with its size given in KB and its full
    // source and destination paths.
    EXPECT_EQ(link.LogLines(" [OK]")
                  .filter("Copy \"" + Library("Album/01 First.mp3") + "\" (68KB) -> \"" + dest +
                          "Music/Album/01 First.mp3\"")
                  .size(),
              1)
        << link.Log();
    // The project holds four files, so four verify lines pass and four files are counted.
    EXPECT_EQ(link.LogLines("Verify: ").filter(" [OK]").size(), 4);
    EXPECT_EQ(link.fileCount, 4);
    // Progress must have moved and must never pass the planned total.
    EXPECT_GT(link.progress, 0);
    EXPECT_LE(link.progress, link.progressTotal);
}

TEST_F(DriveWorkerTest, GatheredReportsReachThePanelWholeAndInOrder) {
    const auto project = Project();
    // Each interval gets its own destination folder, so the two runs do not see each other's
    // copies.
    const auto linesOf = [&](int reportIntervalMs) {
        const QString dest = Destination(QString::number(reportIntervalMs));
        RecordingLink link(dest);
        link.reportIntervalMs = reportIntervalMs;
        link.Run(kCopyJob, project.get());
        EXPECT_EQ(link.Final(), dsComplete) << link.Log();
        // Without the lines that hold a time or the destination's name.
        QStringList lines =
            link.deviceLog.filter(QRegularExpression("^(Copy |Verify: |Check Dir)"));
        // Destinations end with a slash, so the placeholder keeps the separator and the two runs'
        // lines compare equal.
        return lines.replaceInStrings(dest, "<dest>/");
    };

    const QStringList handedOneByOne = linesOf(0);
    // An interval longer than the whole job holds every report until the end, yet the panel must
    // get the same lines in the same order as when each is handed over at once.
    EXPECT_EQ(linesOf(10000), handedOneByOne) << "all gathered until the job's end";
    EXPECT_EQ(handedOneByOne.size(), 11); // 4 copied, 3 folders checked, 4 verified
}

TEST_F(DriveWorkerTest, FindsATamperedTargetByItsContent) {
    const auto project = Project();
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    link.Run(kCopyJob, project.get());
    ASSERT_EQ(link.Final(), dsComplete) << link.Log();
    const QString target = dest + "Music/Album/02 Second.mp3";
    // The target's access and modification times are saved and put back after the overwrite, so
    // its timestamps stay as they were and only the content differs.
    struct stat before {};
    stat(QFile::encodeName(target).constData(), &before);
    WriteFile(target, QByteArray(50000, 'x'));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0);

    // A run that only verifies, against the copy made above.
    link.Run({dsVerifying}, project.get());

    EXPECT_EQ(link.Final(), dsDifferent);
    const QStringList lines = link.LogLines("- has different file content");
    ASSERT_EQ(lines.size(), 1) << link.Log();
    EXPECT_TRUE(lines.first().contains("Music/Album/02 Second.mp3"));
    EXPECT_TRUE(lines.first().endsWith(" [UNMATCHED]"));
}

TEST_F(DriveWorkerTest, ACancelledCopyIsVerifiedWithoutAnError) {
    // The worker does not wait for its reports to be taken: a long last file keeps the
    // copy going until the stop comes.
    WriteFile(Library("Album/99 Long.mp3"), QByteArray(256 << 20, 'l'));
    const auto project = Project();
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    bool copying = false;
    // Records whether the state just reported is copying, so the stop below fires only during the
    // copy step.
    link.onState = [&](TDriveState state, TDriveCopyThread&) { copying = state == dsCopying; };
    // Stopped once the first file is on the drive.
    link.onProgress = [&](TDriveCopyThread& worker) {
        if (copying && QFile::exists(dest + "Music/Album/01 First.mp3"))
            worker.Terminate();
    };

    link.Run(kCopyJob, project.get());

    // A stop is not a failure: no dsFailed and no error code, but the verification finds files
    // missing and ends dsDifferent.
    EXPECT_FALSE(link.Reported(dsFailed)) << link.Log();
    EXPECT_EQ(link.errorCode, 0);
    EXPECT_EQ(link.Final(), dsDifferent) << link.Log();
    EXPECT_EQ(link.LogLines("Process Terminated").size(), 1);
    EXPECT_TRUE(link.LogLines("Copied ").isEmpty());
}

TEST_F(DriveWorkerTest, EmptyingNeverFollowsALinkOutOfTheDestination) {
    const auto project = Project();
    const QString dest = Destination("stick");
    // A folder outside the destination, reached only through the two links made below.
    const QString outside = folders_.Path("/outside/");
    WriteFile(outside + "keep.mp3", "precious");
    QFile::link(outside, dest + "linked folder");
    QFile::link(outside + "keep.mp3", dest + "linked.mp3");
    RecordingLink link(dest);

    link.Run(kCopyJob, project.get());

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    // Emptying must remove the links themselves and leave the file they point at unchanged.
    EXPECT_EQ(ReadFile(outside + "keep.mp3"), "precious");
    EXPECT_FALSE(QFileInfo(dest + "linked folder").isSymLink());
    EXPECT_FALSE(QFileInfo(dest + "linked.mp3").isSymLink());
}

TEST_F(DriveWorkerTest, AJobHasTheStepsItsCommandsAskFor) {
    const QStringList scan = {"start", "destination volume", "format check", "stop report",
                              "verification"};
    const QStringList copyOntoKeptContent = {
        "project options",    "start", "destination volume", "format check",
        "player index files", "copy",  "stop report",        "verification"};
    const QStringList testEmptyAndCopy = {
        "project options", "start", "destination volume", "format check", "drive test",
        "emptying",        "copy",  "stop report",        "verification"};
    // Each case pairs the commands given with the step names the job is expected to run. No
    // commands and verify-only both give just a scan, without project options. Leaving out
    // dsTesting drops the drive test, and leaving out dsDeletingDirs drops the emptying.
    const struct {
        TDriveStates commands;
        QStringList steps;
    } cases[] = {
        {{}, scan},
        {{dsVerifying}, scan},
        {{dsCopying, dsVerifying}, copyOntoKeptContent},
        {kCopyJob, testEmptyAndCopy},
        {{dsDeletingDirs, dsCopying},
         {"project options", "start", "destination volume", "format check", "emptying", "copy",
          "stop report", "verification"}},
    };
    const auto project = Project();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.join(", ").toStdString());
        RecordingLink link(Destination("stick"));

        link.Run(c.commands, project.get());

        EXPECT_EQ(link.steps, c.steps);
    }
}

// Worked totals: 15 + 25 + 15 + 100 + 4 + 20 = 179, plus 5 x 17 / 80 = 1 for hash method 3 (180)
// or 2 x 17 / 80 = 0 for method 0 (179).
TEST_F(DriveWorkerTest, TheProgressPlanIsTheSumOfTheStepsWeights) {
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(17 << 20, 'd'));
    const auto project = Project();
    // 15 for the start and the drive's checks, 25 for the test, 5 for each of the three
    // folders to empty, 5 x 20 + 17 MiB / 4 MiB to copy and 5 x 4 to verify, plus the big
    // file's (hash method + 2) x 17 MiB / 80 MiB.
    const struct {
        int hashMethod;
        int64_t total;
    } cases[] = {{3, 180}, {0, 179}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hashMethod);
        const QString dest = Destination(QString::number(c.hashMethod));
        // With the nested stale folder, emptying adds 20: 5 for each planned folder and 5 for the
        // top folder.
        WriteFile(dest + "old/deeper/stale.mp3", "stale");
        RecordingLink link(dest);
        link.hashMethod = c.hashMethod;
        // The progress when each state is reported is the sum of the weights of all earlier steps.
        std::map<TDriveState, int64_t> progressAt;
        link.onState = [&](TDriveState state, TDriveCopyThread&) {
            progressAt[state] = link.progress;
        };

        link.Run(kCopyJob, project.get());

        ASSERT_EQ(link.Final(), dsComplete) << link.Log();
        EXPECT_EQ(link.progressTotal, c.total);
        EXPECT_EQ(progressAt[dsTesting], 5);
        EXPECT_EQ(progressAt[dsEmptying], 5 + 25);
        EXPECT_EQ(progressAt[dsCopying], 5 + 25 + 20);
        EXPECT_EQ(progressAt[dsVerifying], 5 + 25 + 20 + 104);
        // Of the 15 planned for the start, only 5 are added and 10 are not; emptying adds 5 more
        // than planned, so the run ends 5 short of the total, 175 for method 3.
        EXPECT_EQ(link.progress, c.total - 5) << "all but the drive's checks, and 5 more "
                                                 "for the emptied top folder";
    }
}

// Without commands the result is the scan's verdict: an empty drive, content that was never
// verified, or no project at all.
TEST_F(DriveWorkerTest, OnlyScansWithoutCommands) {
    const auto project = Project();
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    link.Run({}, project.get());
    EXPECT_EQ(link.Final(), dsEmpty);

    WriteFile(dest + "Music/song.mp3", "x");
    link.Run({}, project.get());
    EXPECT_EQ(link.Final(), dsUnverified);

    link.Run({}, nullptr);
    EXPECT_EQ(link.Final(), dsNotConnected);
}

} // namespace
} // namespace talvo
