#include "drives/ImageFormat.h"

#include "drives/BootSector.h"
#include "drives/LoopVolume.h"
#include "drives/RecordingJob.h"
#include "drives/VolumeLabel.h"
#include "support/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::RecordingJob;
using test::RunTool;

QString Probe(const QString& device, const QString& tag) {
    QProcess blkid;
    blkid.start("blkid", {"-p", "-o", "value", "-s", tag, device});
    blkid.waitForFinished();
    return QString::fromUtf8(blkid.readAllStandardOutput()).trimmed();
}

// What the old volume left behind must not matter: the tool's image only covers the
// ranges it wrote, so everything else on the device stays as it was.
void FillWithNoise(const QString& device, int mebibytes) {
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray noise(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < mebibytes; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()),
                                              noise.size() / 4);
        file.write(noise);
    }
}

TEST(ImageFormatTest, TheToolsImageLandsOnTheDeviceWithClusterSizeLabelAndSerial) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* fileSystem;
        const char* allocation;
        uint32_t clusterBytes;
        const char* check;     // the file system's check tool, which must find it clean
        const char* uuid;      // how the kept serial reads; empty where none is kept
        bool recordsPartition; // the boot sector's hidden sectors tell where it begins
    } cases[] = {
        {"FAT32", "8K", 8192, "fsck.vfat", "1234-ABCD", true},
        {"exFAT", "32K", 32768, "fsck.exfat", "1234-ABCD", false},
        {"NTFS", "4096", 4096, "ntfsfix", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileSystem);
        LoopVolume volume("exFAT");
        ASSERT_TRUE(volume.Ready());
        volume.Unmount();
        FillWithNoise(volume.Device(), 16);
        const FileDescriptor device(volume.Device(), O_RDWR);
        ASSERT_TRUE(device.IsValid());
        RecordingJob job;
        // As if it were a partition that begins 1 MiB into its disk.
        const FormatTarget target{volume.Device(), "exFAT", QFileInfo(volume.Image()).size(), 512,
                                  false,           1 << 20};
        ASSERT_TRUE(FormatThroughDescriptor(job, volume.Root(), {true, c.fileSystem, c.allocation},
                                            target, {"Kept label", 0x1234ABCD}, device))
            << job.Lines().join('\n').toStdString();

        EXPECT_EQ(ReadClusterSizeFromDevice(volume.Device()), c.clusterBytes);
        // As the new file system takes it: FAT's is upper case.
        EXPECT_EQ(Probe(volume.Device(), "LABEL"), VolumeLabelFor("Kept label", c.fileSystem));
        if (*c.uuid) {
            EXPECT_EQ(Probe(volume.Device(), "UUID"), c.uuid);
        }
        EXPECT_EQ(RunTool(c.check, {"-n", volume.Device()}), 0);
        if (c.recordsPartition) {
            QFile boot(volume.Device());
            ASSERT_TRUE(boot.open(QIODevice::ReadOnly));
            EXPECT_EQ(qFromLittleEndian<quint32>(boot.read(512).constData() + 0x1C), 2048u);
        }
    }
}

} // namespace
} // namespace talvo
