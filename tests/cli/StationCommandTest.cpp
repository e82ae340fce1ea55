#include "TestFiles.h"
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
using test::WriteFile;

const QString kLibrary = QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Library/");

// A station process whose output is read as it comes.
class StationProcess {
public:
    explicit StationProcess(const QStringList& arguments) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(TALVO_CLI_PATH), QStringList{"station"} + arguments);
    }
    ~StationProcess() {
        process_.kill();
        process_.waitForFinished();
    }
    // Waits until a line of the output contains text.
    bool WaitFor(const QString& text, int seconds = 60) {
        const QDeadlineTimer deadline(seconds * 1000);
        while (!output_.contains(text)) {
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(200);
            output_ += QString::fromUtf8(process_.readAll());
        }
        return true;
    }
    // SIGTERM, then the exit code; -1 when it does not end in time.
    int Stop(int seconds) {
        process_.terminate();
        if (!process_.waitForFinished(seconds * 1000))
            return -1;
        output_ += QString::fromUtf8(process_.readAll());
        return process_.exitCode();
    }
    const QString& Output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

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
        {"--yes", project, "--mode", "fast-copy", "--volumes-below", media.path()});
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
