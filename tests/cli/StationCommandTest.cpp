#include "TestFiles.h"
#include "cli/StationProcess.h"
#include "drives/LoopVolume.h"

#include <QDeadlineTimer>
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

const QString kLibrary = QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Library/");

TEST(StationCommandTest, FastCopyCopiesPresentAndArrivingDrivesAndStopsOnSignal) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    QTemporaryDir work;
    QTemporaryDir media("/media/talvo-station-XXXXXX");
    const QString project = work.path() + "/Station.talvo";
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
    ASSERT_TRUE(station.WaitFor("Fast Copy Mode selected", 30)) << station.Output().toStdString();

    LoopVolume volume("exFAT", 0, QString(), 64, media.path());
    ASSERT_TRUE(volume.Ready());
    WriteFile(volume.Root() + "old.mp3", "old");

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
    for (QDeadlineTimer deadline(10000); !QFile::exists(log) && !deadline.hasExpired();)
        QThread::msleep(50);
    EXPECT_TRUE(ReadFile(log).contains("is Complete in "));

    volume.Unmount();
    EXPECT_TRUE(station.WaitFor(volume.Root() + ": DBT_DEVTYP_VOLUME [flags=0] removed"));
    EXPECT_EQ(station.Stop(25), 0) << station.Output().toStdString();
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
