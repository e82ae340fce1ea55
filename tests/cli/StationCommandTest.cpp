/*
 * Runs the station command as a real process and reads its merged output through StationProcess,
 * whose WaitFor searches everything read so far. One test fast-copies a project onto a loop volume
 * present at start and one that arrives later. It then checks the copied file, the removed old
 * file, the drive's log and the removal notice before stopping with SIGTERM. Another test copies
 * into folders on a tmpfs, then kills or terminates the station mid-copy and reads the logs left
 * behind. The last test checks that fast modes refuse to run without exactly one project and the
 * operator's answer.
 */
#include "TestFiles.h"
#include "cli/StationProcess.h"
#include "copy/TmpfsMount.h"
#include "drives/LoopVolume.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::ReadFile;
using test::StationProcess;
using test::WriteFile;

// The trailing slash lets file paths be appended to the library path directly.
const QString kLibrary = QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Library/");

TEST(StationCommandTest, FastCopyCopiesPresentAndArrivingDrivesAndStopsOnSignal) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    QTemporaryDir work;
    // The station watches only volumes mounted below this folder (--volumes-below), so other
    // drives on the machine are left alone.
    QTemporaryDir media("/media/talvo-station-XXXXXX");
    const QString project = work.path() + "/Station.talvo";
    // The files line copies the demo library's Garden Notes mp3 files into Podcasts on each drive.
    WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Station\nTargetPlayer=Custom\n"
                       "MultiLevelFolders=4\nInitializeDrive=2\nVerifyFileMD5=3\n"
                       "DestinationSpaceWarn=0\n[TalvoCopy Project Files]\n" +
                           kLibrary.toUtf8() + "Garden Notes\\*.mp3 | Podcasts\\=\n");
    // One drive is there before the station starts, one arrives while it runs.
    LoopVolume present("exFAT", 0, QString(), 64, media.path());
    ASSERT_TRUE(present.Ready());
    StationProcess station(
        QStringLiteral(TALVO_CLI_PATH),
        {"station", "--yes", project, "--mode", "fast-copy", "--volumes-below", media.path()});
    // The second volume is created only after the mode is chosen, so it arrives while the station
    // is running.
    ASSERT_TRUE(station.WaitFor("Fast Copy Mode selected", 30)) << station.Output().toStdString();

    LoopVolume volume("exFAT", 0, QString(), 64, media.path());
    ASSERT_TRUE(volume.Ready());
    // old.mp3 is written before the copy starts; the later check expects it to be gone once the
    // drive is complete.
    WriteFile(volume.Root() + "old.mp3", "old");

    // WaitFor searches all the output collected so far, so waiting for the arriving drive first
    // still finds a line the present drive printed earlier.
    ASSERT_TRUE(station.WaitFor("Drive " + volume.Root() + " is Complete"))
        << station.Output().toStdString();
    ASSERT_TRUE(station.WaitFor("Drive " + present.Root() + " is Complete"))
        << station.Output().toStdString();
    EXPECT_TRUE(
        station.Output().contains(volume.Root() + ": DBT_DEVTYP_VOLUME [flags=0] inserted"));
    EXPECT_EQ(ReadFile(volume.Root() + "Podcasts/Episode 2.mp3"),
              ReadFile(kLibrary + "Garden Notes/Episode 2.mp3"));
    EXPECT_FALSE(QFile::exists(volume.Root() + "old.mp3"));
    // The panel writes the drive's log once the job has ended.
    const QString log = volume.Root() + "TalvoCopy Station.log";
    // The drive's log is written after the job ends. The test polls every 50 ms for up to ten
    // seconds instead of reading it at once.
    for (QDeadlineTimer deadline(10000); !QFile::exists(log) && !deadline.hasExpired();)
        QThread::msleep(50);
    EXPECT_TRUE(ReadFile(log).contains("is Complete in "));

    volume.Unmount();
    EXPECT_TRUE(station.WaitFor(volume.Root() + ": DBT_DEVTYP_VOLUME [flags=0] removed"));
    // Stop sends SIGTERM and must see exit code 0 within 25 seconds.
    EXPECT_EQ(station.Stop(25), 0) << station.Output().toStdString();
}

// The program log reaches its file line by line: after SIGKILL it holds the run up to
// then; after SIGTERM the stopped copy's device log is on the drive and the log ends with
// the "ended" line.
TEST(StationCommandTest, TheLogsHoldTheRunWhenTheStationIsKilledOrStopped) {
    QTemporaryDir work;
    // Fast Copy takes drives of up to 128 GiB: the destinations lie on a small volume.
    const test::TmpfsMount volume(work.path() + "/volume", 512 * 1024);
    if (!volume.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    // 48 files of 4 MiB each (4 << 20 bytes), 192 MiB in all, keep the copy running long enough
    // for the test to act while the drive is "Copying".
    for (int i = 0; i < 48; ++i)
        WriteFile(work.path() + QStringLiteral("/lib/%1.mp3").arg(i), QByteArray(4 << 20, 'x'));
    const QString project = work.path() + "/Long.talvo";
    WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Long\nTargetPlayer=Custom\n"
                       "InitializeDrive=2\nVerifyFileMD5=3\nDestinationSpaceWarn=0\n"
                       "[TalvoCopy Project Files]\n" +
                           work.path().toUtf8() + "/lib/*.mp3 | Talks\\=\n");
    for (const bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "SIGKILL" : "SIGTERM");
        QTemporaryDir userData;
        // Each pass gets its own destination folder on the tmpfs and its own user-data folder, so
        // the two passes' logs cannot mix.
        const QString dest = work.path() + (kill ? "/volume/killed/" : "/volume/stopped/");
        QDir().mkpath(dest);
        // The variable is set only while the child is started and removed right after, so later
        // passes and other tests do not inherit it.
        qputenv("TALVOCOPY_USERDATA", userData.path().toUtf8());
        StationProcess station(QStringLiteral(TALVO_CLI_PATH),
                               {"station", "--yes", project, "--mode", "fast-copy", "--folder",
                                dest, "--volumes-below", work.path() + "/none"});
        qunsetenv("TALVOCOPY_USERDATA");
        ASSERT_TRUE(station.WaitFor("Drive " + dest + " is Copying", 30))
            << station.Output().toStdString();
        // The run must create exactly one program log in the user-data folder.
        const QStringList logs = QDir(userData.path()).entryList({"TalvoCopy *.log"});
        ASSERT_EQ(logs.size(), 1);
        const QString logFile = userData.path() + u'/' + logs.first();
        if (kill) {
            // The log is read right after SIGKILL, so whatever it holds was already on disk line
            // by line: the start line and the Copying line.
            station.Kill();
            const QByteArray log = ReadFile(logFile);
            EXPECT_TRUE(log.contains(" started\n")) << log.toStdString();
            EXPECT_TRUE(log.contains("Drive " + dest.toUtf8() + " is Copying"));
            continue;
        }
        // After SIGTERM the station exits with 0, its program log ends with the "ended" line, and
        // the interrupted job's device log is already on dest.
        EXPECT_EQ(station.Stop(25), 0) << station.Output().toStdString();
        EXPECT_TRUE(ReadFile(logFile).trimmed().endsWith(" ended"))
            << ReadFile(logFile).toStdString();
        EXPECT_TRUE(
            ReadFile(dest + "TalvoCopy Long.log").contains("Drive " + dest.toUtf8() + " is "))
            << "the stopped job's device log is on the drive";
    }
}

TEST(StationCommandTest, FastCopyNeedsOneProjectAndTheOperatorsConsent) {
    QTemporaryDir work;
    const QString project = work.path() + "/One.talvo";
    WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=One\nTargetPlayer=Custom\n");
    const struct {
        QStringList arguments;
        const char* why;
    } cases[] = {
        {{"--mode", "fast-copy"}, "exactly one open project"},
        {{"--mode", "fast-verify"}, "exactly one open project"},
        {{project, "--mode", "fast-copy"}, "Not answered"},
    };
    for (const auto& c : cases) {
        QProcess process;
        // Standard input is the null device, so the consent question reads end of input. The
        // consent case then fails with "Not answered"; every case must exit with 1 and give its
        // reason on stderr.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(TALVO_CLI_PATH),
                      QStringList{"station", "--volumes-below", "/nonexistent"} + c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1) << c.why;
        EXPECT_TRUE(process.readAllStandardError().contains(c.why)) << c.why;
    }
}

} // namespace
} // namespace talvo
