/*
 * Checks WhyVolumeMustNotChange, which returns an empty string when a volume may be changed and
 * otherwise a reason that begins with the folder. The table-driven test builds mountinfo text with
 * MountLine and pairs it with a swaps text. This lets each refusal be produced around one real
 * loop device without touching the machine's own mounts.
 */
#include "drives/DeviceSafety.h"

#include "drives/LoopVolume.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;

// Builds one mountinfo line in which the id fills both the mount id and the minor number.
// MountLine(900, "/media/x/", "/dev/loop3") gives "900 1 0:900 / /media/x/ rw - exfat /dev/loop3
// rw".
QByteArray MountLine(int id, const QString& folder, const QString& device) {
    return QStringLiteral("%1 1 0:%1 / %2 rw - exfat %3 rw\n").arg(id).arg(folder, device).toUtf8();
}

TEST(DeviceSafetyTest, RefusesTheMachinesOwnDisk) {
    const QString why = WhyVolumeMustNotChange("/");
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(why.startsWith("/ ")) << why.toStdString();
}

// A volume is refused when its device is also mounted at a system folder, used as swap, or mounted
// anywhere else. It is also refused when the folder is no mount point, has no device behind it, or
// is outside the removable locations.
TEST(DeviceSafetyTest, AllowsOnlyALoneRemovableVolume) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const QString root = volume.Root();
    const QString device = volume.Device();
    const QByteArray own = MountLine(900, root, device);
    const QByteArray swapHeader = "Filename\tType\tSize\tUsed\tPriority\n";
    const struct {
        const char* name;
        QByteArray table;
        QByteArray swaps;
        QString expected; // empty: allowed
    } cases[] = {
        {"alone", own, swapHeader, ""},
        {"also at /boot", own + MountLine(901, "/boot/", device), swapHeader,
         root + " (" + device + "): its disk holds the running system (/boot/)"},
        {"also at /home", MountLine(901, "/home/", device) + own, swapHeader,
         root + " (" + device + "): its disk holds the running system (/home/)"},
        {"swap", own, swapHeader + device.toUtf8() + " partition 1024 0 -2\n",
         root + " (" + device + "): its disk holds the system's swap space (" + device + ")"},
        {"bound elsewhere", own + MountLine(901, "/srv/copy/", device), swapHeader,
         root + " (" + device + "): its disk also holds the file system mounted at /srv/copy/"},
        {"not mounted", MountLine(901, "/srv/copy/", device), swapHeader,
         root + " is not where a volume is mounted"},
        {"no device", MountLine(900, root, "tmpfs"), swapHeader,
         root + " is not mounted from a device"},
        {"not removable", MountLine(900, "/srv/stick/", device), swapHeader,
         "/srv/stick/ (" + device + ") is not a removable drive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last case asks about its own folder, which lies outside the media folders; the
        // rest ask about the loop volume's root.
        const QString folder = QString(c.name) == "not removable" ? "/srv/stick/" : root;
        EXPECT_EQ(WhyVolumeMustNotChange(ParseMountInfo(c.table), folder, c.swaps), c.expected);
    }
    EXPECT_EQ(WhyVolumeMustNotChange(root), "") << "the real table";
}

} // namespace
} // namespace talvo
