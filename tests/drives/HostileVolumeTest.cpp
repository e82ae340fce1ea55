// What a look at a stick prepared elsewhere tells, when the stick states absurd things about
// itself: a boot sector with clusters of no bytes or larger than the volume, sectors of no
// bytes; a label as long as a volume can hold. The facts refuse what cannot be, and the
// label tools and the panel's texts take the label as it comes.
#include "EventLoop.h"
#include "copy/WorkerFixture.h"
#include "drivelist/DriveFrame.h"
#include "drives/BootSector.h"
#include "drives/DriveFacts.h"
#include "drives/DriveIdentity.h"
#include "drives/LoopVolume.h"
#include "drives/RecordingJob.h"
#include "drives/VolumeInfo.h"
#include "drives/VolumeLabel.h"

#include <QList>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace talvo {
namespace {

using test::LoopVolume;

struct Patch {
    int offset;
    QByteArray bytes;
};

// Writes into the device's first sector beneath the driver that has the volume mounted:
// the driver read the sector when it mounted the volume and does not look again.
bool PatchBootSector(const QString& device, const QList<Patch>& patches) {
    const int fd = open(QFile::encodeName(device).constData(), O_WRONLY | O_CLOEXEC);
    bool written = fd >= 0;
    for (const Patch& patch : patches)
        written = written && pwrite(fd, patch.bytes.constData(), size_t(patch.bytes.size()),
                                    patch.offset) == patch.bytes.size();
    written = written && fsync(fd) == 0;
    close(fd);
    return written;
}

bool IsWholeText(const QString& text) {
    return !text.contains(QChar::ReplacementCharacter) && QString::fromUtf8(text.toUtf8()) == text;
}

// Whole, and free of control characters: fit for a log line or a panel's caption.
bool IsReadable(const QString& text) {
    return IsWholeText(text) &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c < u' '; });
}

TEST(HostileVolumeTest, ABootSectorOfAbsurdValuesGivesNoClusterSize) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* what;
        const char* fileSystem;
        int sizeMiB;
        QList<Patch> patches;
    } cases[] = {
        {"FAT32, no sectors in a cluster", "FAT32", 64, {{13, QByteArray(1, '\0')}}},
        {"FAT32, sectors of no bytes", "FAT32", 64, {{11, QByteArray(2, '\0')}}},
        {"exFAT, sectors of one byte", "exFAT", 16, {{108, QByteArray(1, '\0')}}},
        {"exFAT, a cluster of 32 MiB on 16 MiB", "exFAT", 16, {{109, QByteArray(1, 16)}}},
        {"NTFS, a cluster of 2 GiB", "NTFS", 16, {{13, QByteArray(1, char(0xE1))}}},
        {"NTFS, sectors of no bytes",
         "NTFS",
         16,
         {{11, QByteArray(2, '\0')}, {13, QByteArray(1, char(0xF4))}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LoopVolume volume(c.fileSystem, 0, QString(), c.sizeMiB);
        ASSERT_TRUE(volume.Ready());
        const DriveLook look{volume.Root(), volume.Root(), true, false};
        // Once the driver answers, it has written what it writes of the sector as it starts.
        const std::optional<DriveFacts> before = LookAtDrive(look);
        ASSERT_TRUE(before);
        ASSERT_GT(before->clusterSize, 0u);
        ASSERT_TRUE(PatchBootSector(volume.Device(), c.patches));

        EXPECT_EQ(ReadClusterSizeFromDevice(volume.Device()), 0u);
        const std::optional<DriveFacts> facts = LookAtDrive(look);
        ASSERT_TRUE(facts) << "the volume is still there to be looked at";
        EXPECT_EQ(facts->clusterSize, 0u);
        EXPECT_GT(facts->size, 0);
    }
}

class HostileLabelTest : public test::WorkerFixture {};

// The longest labels NTFS takes, 255 bytes of UTF-8: one of three-byte characters, one of
// characters of two UTF-16 units, which the cut to 32 units must not halve.
TEST_F(HostileLabelTest, ALabelOfTwoHundredAndFiftyFiveBytesIsShownAndReplaced) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const QString euros(85, QChar(0x20AC));
    const QString faces =
        u'a' + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(62) + "\u20AC\u20AC";
    for (const QString& label : {euros, faces}) {
        SCOPED_TRACE(label.toStdString());
        ASSERT_EQ(label.toUtf8().size(), 255);
        const LoopVolume volume("NTFS", 0, label, 16);
        ASSERT_TRUE(volume.Ready());

        const std::optional<DriveFacts> facts =
            LookAtDrive({volume.Root(), volume.Root(), true, false});
        ASSERT_TRUE(facts);
        EXPECT_TRUE(facts->label.startsWith(label.left(31))) << facts->label.toStdString();
        EXPECT_TRUE(IsReadable(facts->label)) << facts->label.toStdString();

        {
            TDriveFrame frame(volume.Root(), true);
            ASSERT_TRUE(test::RunUntil([&] { return frame.DriveSize() > 0; }));
            EXPECT_TRUE(frame.AccessibleName().contains(facts->label));
            EXPECT_TRUE(frame.GetLabelInfo().startsWith(u'[' + facts->label + u']'));
            EXPECT_TRUE(frame.PanelHint().contains(facts->label));
        }

        const QString written = VolumeLabelFor(label, facts->fileSystem);
        EXPECT_LE(written.size(), 32);
        EXPECT_TRUE(label.startsWith(written));
        EXPECT_TRUE(IsWholeText(written)) << "a character of two units cut in half";
        test::RecordingJob job;
        job.SleepInPause(100);
        EXPECT_TRUE(SetVolumeLabel(job, volume.Root(), label)) << job.Text();
        EXPECT_EQ(QueryVolume(volume.Root())->label, written);
    }
}

} // namespace
} // namespace talvo
