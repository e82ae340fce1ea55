/*
 * Checks the drives, format, label and eject commands of the command-line tool on loop volumes,
 * each test skipping when they are not available. DrivesRow runs drives --bytes and returns the
 * row that starts with a mount root, split into cells at runs of two or more spaces, or an empty
 * list when no row matches. Tests read cells by position: the drive type at 1, the file system at
 * 2 and the label at 3.
 */
#include "CliProcess.h"
#include "drives/LoopVolume.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::RunCli;

// The cells of the drives table row that lists the folder.
QStringList DrivesRow(const QString& root, const QStringList& extra = {}) {
    const test::CliRun run = RunCli(QStringList{"drives", "--bytes"} + extra);
    for (const QString& line : run.out.split('\n')) {
        if (line.startsWith(root + ' '))
            return line.split(QRegularExpression("  +"));
    }
    return {};
}

TEST(DriveCommandsTest, ListsMountedVolumesWithTheirFacts) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    // The cluster size and label given here come back as cell 7 and cell 3 of the row.
    LoopVolume fat("FAT32", 4096, "TALVO FAT");
    LoopVolume exfat("exFAT", 65536, "Talvo ex");
    ASSERT_TRUE(fat.Ready() && exfat.Ready());

    const QStringList fatRow = DrivesRow(fat.Root());
    ASSERT_GE(fatRow.size(), 8) << fatRow.join('|').toStdString();
    EXPECT_EQ(fatRow.mid(1, 3), (QStringList{"REMOVABLE", "FAT32", "TALVO FAT"}));
    EXPECT_EQ(fatRow.value(7), "4096");
    const QStringList exfatRow = DrivesRow(exfat.Root());
    ASSERT_GE(exfatRow.size(), 8);
    EXPECT_EQ(exfatRow.mid(1, 3), (QStringList{"REMOVABLE", "exFAT", "Talvo ex"}));
    EXPECT_EQ(exfatRow.value(5), "67108864");
    EXPECT_EQ(exfatRow.value(7), "65536");
    // Cell 4 must be two groups of four lowercase hex digits joined by a hyphen.
    EXPECT_TRUE(
        QRegularExpression("^[0-9a-f]{4}-[0-9a-f]{4}$").match(exfatRow.value(4)).hasMatch());

    // Neither the system root nor a missing folder is a destination, so the run exits 1 with a
    // reason for each.
    const test::CliRun folders = RunCli({"drives", "/", "/no/such/folder"});
    EXPECT_EQ(folders.exitCode, 1);
    EXPECT_TRUE(folders.err.contains("/: not a destination (FIXED)")) << folders.err.toStdString();
    EXPECT_TRUE(folders.err.contains("/no/such/folder: no such folder"));
}

TEST(DriveCommandsTest, FormatsLabelsAndEjects) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    const QString root = volume.Root();

    // Without a terminal or --yes, format refuses with code 1 and the file system stays FAT32.
    const test::CliRun unasked = RunCli({"format", root, "--fs", "NTFS"});
    EXPECT_EQ(unasked.exitCode, 1) << "no terminal and no --yes";
    EXPECT_EQ(DrivesRow(root).value(2), "FAT32");

    const test::CliRun format =
        RunCli({"--yes", "format", root, "--fs", "NTFS", "--allocation", "8K"});
    EXPECT_EQ(format.exitCode, 0) << format.out.toStdString() << format.err.toStdString();
    // The allocation 8K reaches mkfs.ntfs as 8192 bytes.
    EXPECT_TRUE(format.out.contains("Format " + root + ": mkfs.ntfs -Q -c 8192"));
    EXPECT_TRUE(format.out.contains(root + ": NTFS, clusters of 8192 bytes"));

    const test::CliRun wrong = RunCli({"--yes", "format", root, "--fs", "ext4"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.out.contains("Format [FAILED] the file system ext4 cannot be made here"));

    EXPECT_EQ(RunCli({"label", root, "Talvo Copy 7"}).exitCode, 0);
    EXPECT_EQ(DrivesRow(root).value(3), "Talvo Copy 7");

    const test::CliRun system = RunCli({"eject", "/"});
    EXPECT_EQ(system.exitCode, 1);
    EXPECT_TRUE(system.err.contains("its disk holds the running system (/)"));
    EXPECT_EQ(RunCli({"eject", root}).exitCode, 0);
    // An ejected volume has no row left.
    EXPECT_TRUE(DrivesRow(root).isEmpty());
    EXPECT_FALSE(volume.Attached());
}

} // namespace
} // namespace talvo
