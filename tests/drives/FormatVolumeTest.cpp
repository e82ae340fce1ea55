/*
 * Checks how a FormatRequest becomes an mkfs command line, how a formatted result is compared with
 * the request, and FormatVolume on real loop volumes. BuildFormatCommand is tested on fixed
 * FormatTargets without touching a disk. CheckFormatResult, FileSystemOK and ClusterSizeOK are
 * tested on fixed VolumeFormat values. The loop tests read back the file system and cluster size
 * after formatting and compare the job's log lines.
 */
#include "drives/FormatVolume.h"

#include "TestFiles.h"
#include "drives/DriveIdentity.h"
#include "drives/LoopVolume.h"
#include "drives/RecordingJob.h"
#include "drives/VolumeInfo.h"
#include "support/SizeFormat.h"

#include <QFile>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::RecordingJob;

// The default target is /dev/sdx1, 8 GiB (8 << 30 bytes) in size, holding FAT32.
FormatTarget Stick(const QString& currentFileSystem = "FAT32", int64_t size = int64_t{8} << 30) {
    return {"/dev/sdx1", currentFileSystem, size, 512, false};
}

TEST(FormatVolumeTest, BuildsTheCommandForEachRequest) {
    const struct {
        FormatRequest request;
        FormatTarget target;
        const char* command; // program and arguments, or "!" and the reason
    } cases[] = {
        {{true, "FAT32", "32K"}, Stick(), "mkfs.vfat -F 32 -s 64 /dev/sdx1"},
        {{true, "fat", ""}, Stick(), "mkfs.vfat -F 16 /dev/sdx1"},
        {{false, "FAT32", ""}, Stick(), "mkfs.vfat -F 32 -c /dev/sdx1"},
        {{true, "exFAT", "128k"}, Stick(), "mkfs.exfat -c 131072 /dev/sdx1"},
        {{true, "exFAT", "1M"}, Stick(), "mkfs.exfat -c 1048576 /dev/sdx1"},
        {{false, "EXFAT", ""}, Stick(), "mkfs.exfat --full-format /dev/sdx1"},
        {{true, "NTFS", "4096"}, Stick(), "mkfs.ntfs -Q -c 4096 /dev/sdx1"},
        {{false, "NTFS", ""}, {"/dev/loop3", "", 1 << 26, 512, true}, "mkfs.ntfs -F /dev/loop3"},
        {{true, "", ""}, Stick("exFAT"), "mkfs.exfat /dev/sdx1"},
        {{true, "", ""}, Stick("ext4"), "mkfs.vfat -F 32 /dev/sdx1"},
        {{true, "", ""}, Stick("ext4", int64_t{64} << 30), "mkfs.exfat /dev/sdx1"},
        {{true, "FAT32", "4096"},
         {"/dev/sdx", "", 1 << 30, 4096, true},
         "mkfs.vfat -F 32 -s 1 /dev/sdx"},
        {{true, "FAT32", "3000"},
         Stick(),
         "!an allocation unit of 3000 bytes is not possible on FAT32"},
        {{true, "FAT32", "128K"},
         Stick(),
         "!an allocation unit of 131072 bytes is not possible on FAT32"},
        {{true, "ext4", ""}, Stick(), "!the file system ext4 cannot be made here"},
        {{true, "NTFS", "big"}, Stick(), "!the allocation unit big is not understood"},
        {{true, "NTFS", "-4K"}, Stick(), "!the allocation unit -4K is not understood"},
        {{true, "FAT32;rm -rf /", ""},
         Stick(),
         "!the file system FAT32;rm -rf / cannot be made here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QString why;
        const std::optional<FormatCommand> command = BuildFormatCommand(c.request, c.target, &why);
        // Both outcomes fold into one string, so each case names either the exact command or the
        // reason after "!".
        const QString got =
            command ? command->program + ' ' + command->arguments.join(' ') : '!' + why;
        EXPECT_EQ(got, c.command);
    }
}

// The log compares names exactly, so "fat32" against FAT32 is logged, while FileSystemOK, which
// ignores case, still accepts it. An empty file system or a zero allocation requests nothing and
// is never logged. Sizes are shown in KB, so 4096 appears as 4KB.
TEST(FormatVolumeTest, LogsEveryDifferenceFromTheRequest) {
    const struct {
        VolumeFormat actual;
        const char* fileSystem;
        int64_t allocation;
        QStringList lines;
        bool fileSystemOK;
        bool clusterSizeOK;
    } cases[] = {
        {{"FAT32", 32768}, "FAT32", 32768, {}, true, true},
        {{"FAT32", 4096}, "", 0, {}, true, true},
        {{"FAT32", 4096},
         "exFAT",
         32768,
         {"Format [FAILED] Filesystem is FAT32 but exFAT was requested",
          "Format [FAILED] Allocation Size is 4KB but 32KB was requested"},
         false,
         false},
        {{"FAT32", 4096},
         "fat32",
         0,
         {"Format [FAILED] Filesystem is FAT32 but fat32 was requested"},
         true,
         true},
        {{"", 0},
         "NTFS",
         0,
         {"Format [FAILED] Filesystem is  but NTFS was requested"},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileSystem);
        RecordingJob job;
        CheckFormatResult(job, c.actual, c.fileSystem, c.allocation);
        EXPECT_EQ(job.Lines(), c.lines);
        EXPECT_EQ(FileSystemOK(c.fileSystem, c.actual.fileSystem), c.fileSystemOK);
        EXPECT_EQ(ClusterSizeOK(c.allocation, c.actual.clusterSize), c.clusterSizeOK);
    }
}

// Each case formats a volume holding a file. It then expects the volume mounted again and empty,
// with the new file system and the requested cluster size when one was given. It must also have no
// label, no [FAILED] line in the log, and accept a new file.
TEST(FormatVolumeTest, FormatsRealVolumesAsRequested) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* before;
        FormatRequest request;
        const char* after;
    } cases[] = {
        {"FAT32", {true, "exFAT", "64K"}, "exFAT"}, {"exFAT", {true, "NTFS", "4096"}, "NTFS"},
        {"NTFS", {false, "FAT32", "8K"}, "FAT32"},  {"FAT32", {true, "FAT", "4096"}, "FAT"},
        {"exFAT", {false, "", ""}, "exFAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " to " + c.after);
        LoopVolume volume(c.before, 0, "OLD");
        ASSERT_TRUE(volume.Ready());
        test::WriteFile(volume.Root() + "old.mp3", "old content");
        RecordingJob job;
        job.SleepInPause(100);

        FormatVolume(job, volume.Root(), QString(), c.request);

        EXPECT_TRUE(IsVolumeRoot(volume.Root())) << "mounted again: " << job.Text();
        EXPECT_FALSE(QFile::exists(volume.Root() + "old.mp3"));
        const VolumeFormat actual = ReadVolumeInfo(volume.Root());
        EXPECT_EQ(actual.fileSystem, c.after);
        const int64_t allocation = ParseAllocationUnit(c.request.allocationSize);
        if (allocation > 0) {
            EXPECT_EQ(actual.clusterSize, allocation);
        }
        EXPECT_EQ(QueryVolume(volume.Root())->label, "") << "the label is given after a copy";
        CheckFormatResult(job, actual, c.request.fileSystem, allocation);
        EXPECT_FALSE(job.Text().find("[FAILED]") != std::string::npos) << job.Text();
        EXPECT_TRUE(job.Lines().value(0).startsWith("Format " + volume.Root() + ": mkfs."))
            << job.Text();
        test::WriteFile(volume.Root() + "new.mp3", "new content");
        EXPECT_EQ(test::ReadFile(volume.Root() + "new.mp3"), "new content");
    }
}

// An open file makes the format give up after 20 pauses with a single log line, leaving the file
// and the exFAT file system as they were.
TEST(FormatVolumeTest, LeavesABusyVolumeAlone) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    test::WriteFile(volume.Root() + "keep.mp3", "keep");
    QFile open(volume.Root() + "keep.mp3");
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    RecordingJob job;

    FormatVolume(job, volume.Root(), QString(), {true, "FAT32", ""});

    EXPECT_EQ(job.Lines(), QStringList{"Format [FAILED] " + volume.Root() + " stays in use"});
    EXPECT_EQ(job.Pauses(), 20);
    open.close();
    EXPECT_EQ(test::ReadFile(volume.Root() + "keep.mp3"), "keep");
    EXPECT_EQ(ReadVolumeInfo(volume.Root()).fileSystem, "exFAT");
}

// A subfolder of a volume is refused with one line. A job stopped before its first pump formats
// nothing and logs nothing, so the file stays.
TEST(FormatVolumeTest, FormatsOnlyVolumeRootsAndNotWhenStopped) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    test::WriteFile(volume.Root() + "Copies/keep.mp3", "keep");
    RecordingJob job;

    FormatVolume(job, volume.Root() + "Copies/", QString(), {true, "exFAT", ""});
    ASSERT_EQ(job.Lines().size(), 1);
    EXPECT_TRUE(job.Lines().at(0).startsWith("Format [FAILED] refused: " + volume.Root() +
                                             "Copies/ is not where a volume is mounted"));

    RecordingJob stopped;
    stopped.StopAfterPumps(0);
    FormatVolume(stopped, volume.Root(), QString(), {true, "exFAT", ""});
    EXPECT_TRUE(stopped.Lines().isEmpty());
    EXPECT_EQ(test::ReadFile(volume.Root() + "Copies/keep.mp3"), "keep");
}

} // namespace
} // namespace talvo
