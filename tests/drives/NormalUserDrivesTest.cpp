// What an operator who is not root does with sticks, through the desktop's services:
// list them with their cluster size, label, format, eject, and let the station mount a
// stick that arrives unmounted. The services run only in the test named
// "desktop_services" (TALVO_DESKTOP_SERVICES set), which runs alone: it starts system
// daemons that would change how other tests' volumes are handled.
#include "EventLoop.h"
#include "TestFiles.h"
#include "cli/StationProcess.h"
#include "drives/DeviceMonitor.h"
#include "drives/LoopVolume.h"
#include "drives/SystemServices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::RunTool;
using test::SystemServices;

std::unique_ptr<SystemServices>& Services() {
    static std::unique_ptr<SystemServices> services;
    return services;
}

QString ToolText(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAll());
}

// An exFAT image that the operator attaches as a loop device, as a stick is plugged in;
// the service mounts it at /media/OPERATOR/LABEL when asked to.
class OperatorStick {
public:
    explicit OperatorStick(const QString& label) {
        const SystemServices& services = *Services();
        image_ = services.OperatorFolder() + "/" + label + ".img";
        QFile(image_).open(QIODevice::WriteOnly);
        QFile(image_).resize(int64_t{64} << 20);
        RunTool("mkfs.exfat", {"-L", label, image_});
        RunTool("chown", {SystemServices::OperatorName(), image_});
        QString output;
        services.RunAsOperator("udisksctl", {"loop-setup", "--no-user-interaction", "-f", image_},
                               &output);
        device_ = QRegularExpression("(/dev/loop\\d+)").match(output).captured(1);
    }
    ~OperatorStick() {
        const QString backing = ToolText("losetup", {"-n", "-O", "BACK-FILE", device_});
        if (device_.isEmpty() || !backing.contains(image_))
            return;
        for (const QString& point : MountPoints())
            RunTool("umount", {point});
        RunTool("losetup", {"-d", device_});
    }

    QString Device() const { return device_; }
    QString Mount() const {
        QString output;
        Services()->RunAsOperator("udisksctl", {"mount", "--no-user-interaction", "-b", device_},
                                  &output);
        return QRegularExpression(" at (\\S+)").match(output).captured(1) + u'/';
    }
    QStringList MountPoints() const {
        return ToolText("findmnt", {"-n", "-o", "TARGET", "-S", device_})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    bool Attached() const {
        return ToolText("losetup", {"-n", "-O", "BACK-FILE", device_}).contains(image_);
    }
    QString Probe(const QString& tag) const {
        return ToolText("blkid", {"-p", "-o", "value", "-s", tag, device_}).trimmed();
    }

private:
    QString image_;
    QString device_;
};

class NormalUserDrivesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsSet("TALVO_DESKTOP_SERVICES"))
            Services() = std::make_unique<SystemServices>();
    }
    static void TearDownTestSuite() { Services().reset(); }

    void SetUp() override {
        if (!Services())
            GTEST_SKIP() << "runs as the test desktop_services";
        if (!Services()->Unavailable().isEmpty()) {
            if (qEnvironmentVariableIsSet("TALVO_REQUIRE_LOOP_DEVICES"))
                FAIL() << Services()->Unavailable().toStdString();
            GTEST_SKIP() << Services()->Unavailable().toStdString();
        }
    }

    int Cli(const QStringList& arguments, QString* output) {
        return Services()->RunAsOperator(Services()->OperatorCli(), arguments, output);
    }
};

TEST_F(NormalUserDrivesTest, ListsLabelsFormatsAndEjectsThroughTheService) {
    OperatorStick stick("OPSTICK");
    ASSERT_FALSE(stick.Device().isEmpty());
    const QString root = stick.Mount();
    ASSERT_EQ(root, SystemServices::OperatorMedia() + "OPSTICK/");
    QString output;

    ASSERT_EQ(Cli({"drives"}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(
        QRegularExpression(QRegularExpression::escape(root) + ".*exFAT +OPSTICK .* 4096")))
        << output.toStdString();

    // The service mounts a volume by its label: the new label is a new folder.
    ASSERT_EQ(Cli({"label", root, "Renamed"}, &output), 0) << output.toStdString();
    const QString renamed = SystemServices::OperatorMedia() + "Renamed/";
    EXPECT_EQ(stick.Probe("LABEL"), "Renamed");
    EXPECT_EQ(stick.MountPoints(), QStringList{renamed.chopped(1)}) << output.toStdString();

    // Label and serial survive the format, so the volume comes back at the same folder.
    const QString serial = stick.Probe("UUID");
    test::WriteFile(renamed + "old.mp3", "old");
    ASSERT_EQ(Cli({"--yes", "format", renamed, "--fs", "exFAT", "--allocation", "32K"}, &output), 0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("exFAT, clusters of 32768 bytes")) << output.toStdString();
    EXPECT_EQ(stick.Probe("UUID"), serial);
    EXPECT_EQ(stick.MountPoints(), QStringList{renamed.chopped(1)});
    EXPECT_FALSE(QFile::exists(renamed + "old.mp3"));
    EXPECT_EQ(RunTool("fsck.exfat", {"-n", stick.Device()}), 0);

    ASSERT_EQ(Cli({"eject", renamed}, &output), 0) << output.toStdString();
    EXPECT_TRUE(stick.MountPoints().isEmpty());
    EXPECT_FALSE(stick.Attached()) << "the loop device let go of its image";
}

TEST_F(NormalUserDrivesTest, RefusalsOfTheServiceAreReportedWithItsMessage) {
    OperatorStick stick("BUSYSTICK");
    const QString root = stick.Mount();
    // A file held open keeps the volume busy through every unmount attempt.
    QFile open(root + "held.txt");
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    QString output;
    EXPECT_EQ(Cli({"label", root, "OTHER"}, &output), 1);
    EXPECT_TRUE(output.contains("Label [FAILED] " + root + " stays in use"))
        << output.toStdString();
    open.close();

    // Without the rule polkit refuses the label, and the service's own words reach the log.
    Services()->AllowOperator(false);
    EXPECT_EQ(Cli({"label", root, "OTHER"}, &output), 1);
    Services()->AllowOperator(true);
    EXPECT_TRUE(output.contains(QRegularExpression(
        "Label .* through UDisks2: \"OTHER\" \\[FAILED\\] - Error 1 - .*[Nn]ot authorized")))
        << output.toStdString();
    EXPECT_EQ(stick.Probe("LABEL"), "BUSYSTICK");
}

// The project labels the stick, which the service then mounts at the new label's folder:
// the job and its panel follow it there.
TEST_F(NormalUserDrivesTest, StationMountsLabelsAndFillsAStickThatArrivesUnmounted) {
    const QString work = Services()->OperatorFolder();
    const QString library = work + "/Library";
    QDir().mkpath(library);
    RunTool("cp", {"-r", TALVO_SOURCE_DIR "/data/demo/Library/Garden Notes", library});
    const QString project = work + "/Station.talvo";
    test::WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Station\n"
                             "TargetPlayer=Custom\nMultiLevelFolders=4\nInitializeDrive=2\n"
                             "VerifyFileMD5=3\nDestinationSpaceWarn=0\nDriveVolume=Garden\n"
                             "SetDriveVolume=1\n[TalvoCopy Project Files]\n" +
                                 library.toUtf8() + "/Garden Notes\\*.mp3 | Podcasts\\=\n");
    RunTool("chown", {"-R", SystemServices::OperatorName(), work});
    test::StationProcess station(
        "setpriv", Services()
                       ->OperatorCommand(Services()->OperatorCli(),
                                         {"station", "--yes", project, "--mode", "fast-copy",
                                          "--volumes-below", SystemServices::OperatorMedia()})
                       .mid(1));
    ASSERT_TRUE(station.WaitFor("Fast Copy Mode selected", 30)) << station.Output().toStdString();

    OperatorStick stick("ARRIVING");
    const QString root = SystemServices::OperatorMedia() + "ARRIVING/";
    const QString labelled = SystemServices::OperatorMedia() + "Garden/";
    ASSERT_TRUE(
        station.WaitFor("Mount " + stick.Device() + " through UDisks2 on " + root + " [OK]"))
        << station.Output().toStdString();
    ASSERT_TRUE(station.WaitFor("Drive " + root + " is now mounted on " + labelled))
        << station.Output().toStdString();
    ASSERT_TRUE(station.WaitFor("Drive " + labelled + " is Complete", 120))
        << station.Output().toStdString();
    EXPECT_TRUE(station.Output().contains(root + ": DBT_DEVTYP_VOLUME [flags=0] inserted"));
    EXPECT_FALSE(station.Output().contains(root + ": DBT_DEVTYP_VOLUME [flags=0] removed"));
    EXPECT_FALSE(station.Output().contains(labelled + ": DBT_DEVTYP_VOLUME"));
    EXPECT_EQ(stick.Probe("LABEL"), "Garden");
    EXPECT_EQ(test::ReadFile(labelled + "Podcasts/Episode 2.mp3"),
              test::ReadFile(library + "/Garden Notes/Episode 2.mp3"));
    EXPECT_EQ(station.Stop(25), 0) << station.Output().toStdString();
}

// The udev half of the monitor: with udevd running it listens to block-device events,
// and a volume the service mounts and unmounts is reported as it comes and goes.
TEST_F(NormalUserDrivesTest, MonitorFollowsVolumesThroughUdevEvents) {
    DeviceMonitor monitor;
    monitor.SetMountArrivingVolumes([] { return false; });
    ASSERT_TRUE(monitor.Start());
    EXPECT_TRUE(monitor.IsWatchingUdev());
    QSignalSpy arrived(&monitor, &DeviceMonitor::VolumesArrived);
    QSignalSpy removed(&monitor, &DeviceMonitor::VolumesRemoved);
    {
        OperatorStick stick("MONITORED");
        const QString root = stick.Mount();
        ASSERT_TRUE(test::RunUntil([&] { return !arrived.isEmpty(); }, 10000));
        EXPECT_EQ(arrived.first().first().toStringList(), QStringList{root});
    }
    ASSERT_TRUE(test::RunUntil([&] { return !removed.isEmpty(); }, 10000));
}

} // namespace
} // namespace talvo
