/*
 * Checks the parser for text in the kernel's mountinfo format and the lookups built on it,
 * including escapes, nested and stacked mounts, bind mounts with a subfolder root, and lexical
 * path normalisation.
 */
#include "drives/MountTable.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

namespace talvo {
namespace {

// The "\040" escape stands for a space. Two mounts share /media/data, the later of which lies on
// top. Entry 48 binds a subfolder of /dev/vda. The last line is malformed and must be dropped.
const QByteArray kMountInfo =
    "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
    "45 27 0:40 / /media/my\\040stick rw,nosuid - fuse /dev/loop0 rw,user_id=0\n"
    "46 27 7:1 / /media/data rw - fuseblk /dev/loop1 rw,uid=1000,gid=1000,blksize=4096\n"
    "47 46 7:2 / /media/data/inner rw - vfat /dev/loop2 rw,fmask=0022\n"
    "48 27 0:50 /sub /srv/bound rw - ext4 /dev/vda rw\n"
    "49 27 0:51 / /media/data rw - tmpfs tmpfs rw\n"
    "garbage line\n";

TEST(MountTableTest, ParsesFieldsAndEscapes) {
    const MountTable table = ParseMountInfo(kMountInfo);
    // Six entries: the malformed line is skipped and every well-formed line is kept, including
    // both mounts at /media/data.
    ASSERT_EQ(table.size(), 6);
    const MountEntry& stick = table.at(1);
    EXPECT_EQ(stick.id, 45);
    EXPECT_EQ(stick.parentId, 27);
    EXPECT_EQ(stick.device, makedev(0, 40));
    // The escape is decoded and the mount point carries a trailing slash.
    EXPECT_EQ(stick.mountPoint, "/media/my stick/");
    EXPECT_EQ(stick.fsType, "fuse");
    EXPECT_EQ(stick.source, "/dev/loop0");
    EXPECT_TRUE(stick.HasDeviceSource());
    EXPECT_EQ(table.at(2).SuperOption("uid"), "1000");
    EXPECT_EQ(table.at(2).SuperOption("blksize"), "4096");
    EXPECT_EQ(table.at(2).SuperOption("umask"), "");
    EXPECT_EQ(table.at(4).root, "/sub");
    // A tmpfs source is a name, not a device path.
    EXPECT_FALSE(table.at(5).HasDeviceSource());
}

TEST(MountTableTest, FindsTheMountThatHoldsAPath) {
    const MountTable table = ParseMountInfo(kMountInfo);
    struct Case {
        const char* path;
        int id;
    } cases[] = {
        {"/home/user/", 27},        {"/media/my stick/", 45}, {"/media/my stick/a/b", 45},
        {"/media/data/inner/", 47}, {"/media/data/x/", 49},   {"/media/datax/", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<MountEntry> mount = MountContaining(table, c.path);
        ASSERT_TRUE(mount);
        EXPECT_EQ(mount->id, c.id);
    }
    EXPECT_EQ(MountAt(table, "/media/data")->id, 49) << "the topmost of two mounts";
    // MountAt matches only an exact mount point, never a folder inside one.
    EXPECT_FALSE(MountAt(table, "/media/data/x/"));
    // Both the root mount and the bind mount at /srv/bound share /dev/vda.
    EXPECT_EQ(MountsOfSource(table, "/dev/vda").size(), 2);
}

TEST(MountTableTest, ReadsThisMachinesTable) {
    const MountTable table = ReadMountTable();
    ASSERT_FALSE(table.isEmpty());
    EXPECT_TRUE(MountAt(table, "/"));
}

TEST(MountTableTest, NormalisesFolderPaths) {
    // ".." is resolved lexically, so the folder need not exist, and a trailing slash is added.
    EXPECT_EQ(NormalFolderPath("/no/such/../folder"), "/no/folder/");
    EXPECT_EQ(NormalFolderPath("/"), "/");
    EXPECT_EQ(NormalFolderPath("/proc/self/.."), "/proc/");
}

} // namespace
} // namespace talvo
