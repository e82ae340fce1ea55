/*
 * Runs label setting, label cleaning and eject against loop volumes and a RecordingJob that keeps
 * log lines and counts pauses. The tests check both the effect on the volume, such as its label,
 * its mount state or a clean fsck, and the exact lines and pause counts the job saw.
 */
#include "drives/EjectVolume.h"

#include "TestFiles.h"
#include "drives/DriveError.h"
#include "drives/DriveIdentity.h"
#include "drives/LoopVolume.h"
#include "drives/RecordingJob.h"
#include "drives/VolumeInfo.h"
#include "drives/VolumeLabel.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::RecordingJob;

// The expected labels show the limits: 11 characters on FAT32 and exFAT, 32 on NTFS, with a colon
// taken out before the cut. An empty label leaves none. The file written beforehand must survive,
// and the root must still be a mounted volume.
TEST(VolumeLabelTest, WritesTheCleanedLabelForEachFileSystem) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* fileSystem;
        const char* label;
        const char* expected;
    } cases[] = {
        {"FAT32", "Sermons: 2026/12", "Sermons 202"},
        {"exFAT", "Talking Books", "Talking Boo"},
        {"NTFS", "Library copy 12 of 40 for the west wing", "Library copy 12 of 40 for the we"},
        {"FAT32", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LoopVolume volume(c.fileSystem, 0, "OLD");
        ASSERT_TRUE(volume.Ready());
        test::WriteFile(volume.Root() + "track.mp3", "audio");
        RecordingJob job;
        job.SleepInPause(100);

        EXPECT_TRUE(SetVolumeLabel(job, volume.Root(), c.label)) << job.Text();

        EXPECT_EQ(QueryVolume(volume.Root())->label, c.expected);
        EXPECT_TRUE(IsVolumeRoot(volume.Root()));
        EXPECT_EQ(test::ReadFile(volume.Root() + "track.mp3"), "audio");
    }
}

TEST(VolumeLabelTest, CleansLabelsForTheFileSystem) {
    EXPECT_EQ(VolumeLabelFor("  A*B  ", "FAT32"), "A B");
    EXPECT_EQ(VolumeLabelFor("Line\nbreak", "NTFS"), "Line break");
}

TEST(EjectVolumeTest, EjectsAndLetsGoOfTheDevice) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    test::WriteFile(volume.Root() + "track.mp3", QByteArray(300000, 'a'));
    RecordingJob job;
    job.SleepInPause(100);

    // The 300000-byte file gives the eject data to flush; a clean fsck afterwards shows it was
    // written out before the device was released.
    EXPECT_TRUE(EjectVolume(job, volume.Root()));

    EXPECT_FALSE(IsVolumeRoot(volume.Root()));
    EXPECT_FALSE(volume.Attached()) << "the loop device let go of its image";
    EXPECT_EQ(job.Lines().last(), "Eject " + volume.Root() + " (" + volume.Device() + ") [OK]");
    EXPECT_EQ(test::RunTool("fsck.exfat", {"-n", volume.Image()}), 0) << "a clean volume";
}

// An open file keeps the volume busy. The eject retries through 20 pauses totalling 10 s, 500 ms
// each, then returns false without throwing and leaves the volume mounted and the loop device
// attached.
TEST(EjectVolumeTest, GivesUpOnABusyVolumeWithoutAnError) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    test::WriteFile(volume.Root() + "track.mp3", "audio");
    QFile open(volume.Root() + "track.mp3");
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    RecordingJob job;

    EXPECT_FALSE(EjectVolume(job, volume.Root()));

    EXPECT_EQ(job.Pauses(), 20);
    EXPECT_EQ(job.PausedMs(), 10000);
    EXPECT_TRUE(IsVolumeRoot(volume.Root()));
    EXPECT_TRUE(volume.Attached());
}

// Paths that are no removable volume simply return false. The system disk is refused with a
// DriveError whose message starts with the folder, that refusal is also logged, and nothing is
// paused.
TEST(EjectVolumeTest, RefusesWhatIsNoRemovableVolume) {
    RecordingJob job;
    EXPECT_FALSE(EjectVolume(job, "/dev/shm/")) << "a RAM disk is not opened";
    EXPECT_FALSE(EjectVolume(job, QDir::tempPath())) << "a folder";
    try {
        EjectVolume(job, "/");
        FAIL() << "the system's own disk was not refused";
    } catch (const DriveError& error) {
        EXPECT_TRUE(error.Message().startsWith("/ ")) << error.what();
    }
    EXPECT_TRUE(job.Lines().value(0).startsWith("Eject [FAILED] refused: / "));
    EXPECT_EQ(job.Pauses(), 0);
}

} // namespace
} // namespace talvo
