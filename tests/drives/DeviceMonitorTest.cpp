/*
 * Checks the naming of device event codes and types, the choice of removable volumes from a parsed
 * mount table, the comparison of two volume lists, and a DeviceMonitor watching real loop volumes.
 * The pure tests feed fixed codes and mountinfo text. The monitor tests mount and unmount a
 * LoopVolume. They then either run an event loop through WaitForReport until the monitor's
 * VolumesArrived or VolumesRemoved signal names the root, or poll RemovableVolumeRoots through
 * WaitUntilListed. Reports gathers what both signals say about one root, so a test can check
 * afterwards that nothing arrived, or exactly one report.
 */
#include "drives/DeviceMonitor.h"
#include "drives/DeviceEvents.h"
#include "drives/LoopVolume.h"
#include "drives/RemovableVolumes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <time.h>

namespace talvo {
namespace {

using test::LoopVolume;

// Known codes map to their DBT_ names. Any other code, below, between or above them, comes back as
// "Unknown [n]" with n in decimal, so 0x8007 gives "Unknown [32775]".
TEST(DeviceEventsTest, NamesEventCodes) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {7, "DBT_DEVNODES_CHANGED"},
        {23, "DBT_QUERYCHANGECONFIG"},
        {24, "DBT_CONFIGCHANGED"},
        {25, "DBT_CONFIGCHANGECANCELED"},
        {kDeviceArrival, "DBT_DEVICEARRIVAL"},
        {0x8001, "DBT_DEVICEQUERYREMOVE"},
        {0x8002, "DBT_DEVICEQUERYREMOVEFAILED"},
        {0x8003, "DBT_DEVICEREMOVEPENDING"},
        {kDeviceRemoveComplete, "DBT_DEVICEREMOVECOMPLETE"},
        {0x8005, "DBT_DEVICETYPESPECIFIC"},
        {0x8006, "DBT_CUSTOMEVENT"},
        {0xFFFF, "DBT_USERDEFINED"},
        {0, "Unknown [0]"},
        {8, "Unknown [8]"},
        {0x8007, "Unknown [32775]"},
        {0x10000, "Unknown [65536]"},
    };
    // Streaming the code into the failure message names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(DeviceEventName(c.code), c.name) << c.code;
}

// The type is read through a pointer, so a null pointer yields "Missing". Types without a name,
// such as 1, 4 and 7, give "Unknown [n]".
TEST(DeviceEventsTest, NamesDeviceTypes) {
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, "DBT_DEVTYP_OEM"},    {kDeviceTypeVolume, "DBT_DEVTYP_VOLUME"},
        {3, "DBT_DEVTYP_PORT"},   {5, "DBT_DEVTYP_DEVICEINTERFACE"},
        {6, "DBT_DEVTYP_HANDLE"}, {1, "Unknown [1]"},
        {4, "Unknown [4]"},       {7, "Unknown [7]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceTypeName(&c.type), c.name) << c.type;
    EXPECT_EQ(DeviceTypeName(nullptr), "Missing");
}

// Devices named "sd?" do not exist here, so their kind follows from the mount folder.
const QByteArray kMountInfo = "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
                              "60 27 8:17 / /media/user/STICK rw - vfat /dev/sdz1 rw\n"
                              "61 27 0:60 / /run/media/user/DATA rw - fuseblk /dev/sdy1 rw\n"
                              "62 27 8:33 / /media/covered rw - vfat /dev/sdx1 rw\n"
                              "63 27 0:61 / /media/covered rw - tmpfs tmpfs rw\n"
                              "64 27 8:17 /music /media/music rw - vfat /dev/sdz1 rw\n"
                              "65 27 0:62 / /media/share rw - cifs //server/share rw\n"
                              "66 27 254:0 / /srv/data rw - ext4 /dev/vda rw\n"
                              "67 27 8:49 / /media/again rw - vfat /dev/sdw1 rw\n"
                              "68 27 8:50 / /media/again rw - exfat /dev/sdw2 rw\n"
                              "69 27 11:0 / /media/cdrom rw - iso9660 /dev/sr9 ro\n"
                              "70 27 0:63 / /media/ram rw - tmpfs tmpfs rw\n";

// Only three roots survive, in sorted order and each with a trailing slash. Left out are the
// system disk, a folder hidden by a later tmpfs mount, a bind of the subfolder /music, a network
// share, a device outside the media folders, the optical drive and a RAM disk. Where two devices
// are mounted on /media/again, the later mount, sdw2, is the one listed.
TEST(RemovableVolumesTest, ListsVisibleWholeVolumesFromDevices) {
    const MountTable table = ParseMountInfo(kMountInfo);
    EXPECT_EQ(RemovableVolumeRoots(table),
              QStringList({"/media/again/", "/media/user/STICK/", "/run/media/user/DATA/"}));
    const MountTable volumes = RemovableVolumes(table);
    ASSERT_EQ(volumes.size(), 3);
    EXPECT_EQ(volumes.at(0).source, "/dev/sdw2") << "the later of two mounts on one folder";
}

// The loop volume may reach the mount table a moment after it is set up. So the roots are polled
// every 50 ms for up to 10 s before the check, and the root folder itself must never be listed.
TEST(RemovableVolumesTest, ListsTheLoopVolumesOfThisMachine) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const QDeadlineTimer deadline(10000);
    while (!RemovableVolumeRoots().contains(volume.Root()) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_TRUE(RemovableVolumeRoots().contains(volume.Root()));
    EXPECT_FALSE(RemovableVolumeRoots().contains("/"));
}

// Entries are compared whole, not by folder alone, so a different device on /media/b shows up as
// both removed and arrived. Starting from an empty list reports every entry as arrived.
TEST(RemovableVolumesTest, ComparesVolumeLists) {
    const MountTable table = ParseMountInfo("60 27 8:17 / /media/a rw - vfat /dev/sdz1 rw\n"
                                            "61 27 8:33 / /media/b rw - vfat /dev/sdx1 rw\n"
                                            "62 27 8:49 / /media/b rw - vfat /dev/sdw1 rw\n"
                                            "63 27 8:65 / /media/c rw - vfat /dev/sdv1 rw\n");
    const MountEntry& a = table.at(0);
    const MountEntry& b = table.at(1);
    const MountEntry& otherB = table.at(2);
    const MountEntry& c = table.at(3);
    const struct {
        const char* name;
        MountTable before;
        MountTable after;
        QStringList arrived;
        QStringList removed;
    } cases[] = {
        {"unchanged", {a, b}, {a, b}, {}, {}},
        {"arrival", {a}, {a, c}, {"/media/c/"}, {}},
        {"removal", {a, b}, {b}, {}, {"/media/a/"}},
        {"both", {a, b}, {b, c}, {"/media/c/"}, {"/media/a/"}},
        {"replaced under the same name", {a, b}, {a, otherB}, {"/media/b/"}, {"/media/b/"}},
        {"from nothing", {}, {a, c}, {"/media/a/", "/media/c/"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VolumeChanges changes = CompareVolumes(c.before, c.after);
        EXPECT_EQ(changes.arrived, c.arrived);
        EXPECT_EQ(changes.removed, c.removed);
    }
}

using MonitorSignal = void (DeviceMonitor::*)(const QStringList&);

// Runs the event loop until the monitor names the root in the signal, for at most 10 s.
bool WaitForReport(DeviceMonitor& monitor, MonitorSignal signal, const QString& root) {
    QEventLoop loop;
    bool reported = false;
    // The loop is the connection's context, so the lambda, which refers to locals of this call, is
    // disconnected when the loop is destroyed on return. Reports that do not name the root are
    // ignored and the loop keeps running.
    QObject::connect(&monitor, signal, &loop, [&](const QStringList& roots) {
        if (!roots.contains(root))
            return;
        reported = true;
        loop.quit();
    });
    // The single-shot timer bounds the wait. If no matching report comes within 10 s, the loop
    // quits with reported still false.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return reported;
}

// A FUSE mount may reach the mount table a moment after its helper returns.
bool WaitUntilListed(const QString& root, bool listed) {
    const QDeadlineTimer deadline(10000);
    // Polls every 50 ms until the root's presence matches listed, and returns false once 10 s have
    // passed.
    while (RemovableVolumeRoots().contains(root) != listed) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Collects what the monitor reports about one root, for as long as it exists.
struct Reports {
    QStringList arrived;
    QStringList removed;
    // Context object of both connections: destroying Reports ends them, so the lambdas never
    // append to the lists after they are gone.
    QObject receiver;

    Reports(DeviceMonitor& monitor, const QString& root) {
        Collect(monitor, &DeviceMonitor::VolumesArrived, root, arrived);
        Collect(monitor, &DeviceMonitor::VolumesRemoved, root, removed);
    }

    void Collect(DeviceMonitor& monitor, MonitorSignal signal, const QString& root,
                 QStringList& into) {
        // Appends the root once for each emission that names it, so a list of one entry means
        // exactly one report.
        QObject::connect(&monitor, signal, &receiver, [root, &into](const QStringList& roots) {
            if (roots.contains(root))
                into.append(root);
        });
    }
};

// For each file system the volume is unmounted before the monitor starts. Its later mount must
// then come as an arrival and its unmount as a removal, and VolumeRoots must already agree with
// each report when the wait returns.
TEST(DeviceMonitorTest, ReportsRealVolumesArrivingAndGoing) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    for (const char* fileSystem : {"FAT", "exFAT", "NTFS"}) {
        SCOPED_TRACE(fileSystem);
        LoopVolume volume(fileSystem);
        ASSERT_TRUE(volume.Ready());
        volume.Unmount();
        ASSERT_TRUE(WaitUntilListed(volume.Root(), false));
        DeviceMonitor monitor;
        ASSERT_TRUE(monitor.Start());

        ASSERT_TRUE(volume.Mount());
        EXPECT_TRUE(WaitForReport(monitor, &DeviceMonitor::VolumesArrived, volume.Root()));
        EXPECT_TRUE(monitor.VolumeRoots().contains(volume.Root()));

        volume.Unmount();
        EXPECT_TRUE(WaitForReport(monitor, &DeviceMonitor::VolumesRemoved, volume.Root()));
        EXPECT_FALSE(monitor.VolumeRoots().contains(volume.Root()));
    }
}

// A volume mounted before Start is in VolumeRoots from the outset and is never reported as
// arriving, even after queued events are handled and a Rescan looks again. Whether udev is watched
// must match the presence of /run/udev/control.
TEST(DeviceMonitorTest, TakesTheVolumesMountedAtStartAsKnown) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    ASSERT_TRUE(WaitUntilListed(volume.Root(), true));
    DeviceMonitor monitor;
    const Reports reports(monitor, volume.Root());
    ASSERT_TRUE(monitor.Start());
    EXPECT_TRUE(monitor.IsRunning());
    EXPECT_EQ(monitor.IsWatchingUdev(), QFile::exists("/run/udev/control"));
    EXPECT_TRUE(monitor.VolumeRoots().contains(volume.Root()));

    QCoreApplication::processEvents();
    monitor.Rescan();
    EXPECT_TRUE(reports.arrived.isEmpty());
    EXPECT_TRUE(reports.removed.isEmpty());
}

// After Stop, the monitor no longer reacts on its own to the unmount. Rescan still compares
// against the roots it last knew and reports the removal exactly once.
TEST(DeviceMonitorTest, StoppedMonitorReportsOnlyWhenAskedToLook) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    ASSERT_TRUE(WaitUntilListed(volume.Root(), true));
    DeviceMonitor monitor;
    const Reports reports(monitor, volume.Root());
    ASSERT_TRUE(monitor.Start());
    monitor.Stop();
    EXPECT_FALSE(monitor.IsRunning());

    volume.Unmount();
    ASSERT_TRUE(WaitUntilListed(volume.Root(), false));
    // A watching notifier would find the kernel's flag raised at once.
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.removed.isEmpty());

    monitor.Rescan();
    EXPECT_EQ(reports.removed, QStringList{volume.Root()});
    EXPECT_TRUE(reports.arrived.isEmpty());
}

// Reports CPU time of the calling thread only, in seconds: tv_sec 2 and tv_nsec 500000000 give
// 2.5. Time spent blocked in the event loop does not count.
double ThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// The mountinfo flag must not keep the event loop busy once a change has been seen.
TEST(DeviceMonitorTest, LeavesTheEventLoopIdleAfterAChange) {
    // Once the removal is seen, the loop runs for 2 s. If the monitor's notifier kept firing, the
    // thread would burn close to that much CPU, so less than 1 s is required.
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    DeviceMonitor monitor;
    ASSERT_TRUE(monitor.Start());
    volume.Unmount();
    ASSERT_TRUE(WaitForReport(monitor, &DeviceMonitor::VolumesRemoved, volume.Root()));

    const double cpuBefore = ThreadCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_LT(ThreadCpuSeconds() - cpuBefore, 1.0);
}

} // namespace
} // namespace talvo
