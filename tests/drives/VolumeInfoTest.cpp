/*
 * Checks the volume queries on real loop volumes of four file systems and on the machine's own
 * folders: file system name, label, serial, cluster size, space and drive kind, with blkid, a
 * separate program, as the independent witness of the serial. Also checks the pure helpers: kind
 * names and icon numbers, serial formatting and parsing from UUIDs, file system names, and cluster
 * sizes read from hand-built boot sectors.
 */
#include "drives/VolumeInfo.h"
#include "drives/BootSector.h"
#include "drives/DriveIdentity.h"
#include "drives/LoopVolume.h"
#include "drives/VolumeProbe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;

// One volume to make: the file system name QueryVolume must report, the cluster size it is
// formatted with and its label.
struct VolumeCase {
    const char* fileSystem;
    uint32_t clusterSize;
    const char* label;
};

const VolumeCase kVolumes[] = {
    {"FAT32", 4096, "TALVO FAT32"},
    {"FAT", 2048, "TALVOFAT"},
    {"exFAT", 32768, "Talvo exFAT"},
    {"NTFS", 8192, "Talvo NTFS"},
};

// What blkid, a separate program, reads off the device.
QString BlkidValue(const QString& device, const QString& tag) {
    QProcess process;
    process.start("blkid", {"-o", "value", "-s", tag, device});
    process.waitForFinished();
    // Trimmed to drop the newline blkid ends its output with.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(VolumeInfoTest, ReportsRealVolumes) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    for (const VolumeCase& c : kVolumes) {
        SCOPED_TRACE(c.fileSystem);
        LoopVolume volume(c.fileSystem, c.clusterSize, c.label);
        ASSERT_TRUE(volume.Ready());

        const std::optional<VolumeFacts> facts = QueryVolume(volume.Root());
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->fileSystem, c.fileSystem);
        EXPECT_EQ(facts->label, c.label);
        // Lowered and without hyphens, blkid's UUID ends with the eight hex digits of the 32-bit
        // serial; for a 16-digit NTFS UUID these are its low half.
        const QString uuid = BlkidValue(volume.Device(), "UUID").remove('-').toLower();
        EXPECT_TRUE(uuid.endsWith(FormatVolumeSerial(facts->serial).remove('-')))
            << uuid.toStdString();
        EXPECT_NE(facts->serial, 0u);
        EXPECT_EQ(GetClusterSize(volume.Root()), c.clusterSize);

        // A path that does not exist yet still yields the space of the volume holding it.
        const std::optional<DriveSpace> space = GetDriveSpace(volume.Root() + "not/made/yet/");
        ASSERT_TRUE(space);
        // 40 << 20 is 41,943,040 and 64 << 20 is 67,108,864: the volumes made are at most 64 MiB,
        // less file system overhead.
        EXPECT_GT(space->total, 40 << 20);
        EXPECT_LE(space->total, 64 << 20);
        EXPECT_GT(space->free, 0);
        EXPECT_EQ(space->used + space->free, space->total);
        EXPECT_EQ(GetFreeSpace(volume.Root()), space->free);
    }
}

TEST(VolumeInfoTest, IdentifiesAVolumeRootAndAFolderOnIt) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    ASSERT_TRUE(QDir().mkpath(volume.Root() + "Copies"));

    const DriveIdentity root = IdentifyDrive(volume.Root());
    EXPECT_EQ(root.kind, DRIVE_REMOVABLE) << "mounted below /media";
    EXPECT_EQ(root.mountPoint, volume.Root());
    // 43 for the volume root and 40 for a folder on it, the numbers DriveIconIndex gives for a
    // removable drive with its flag set and cleared.
    EXPECT_EQ(root.iconIndex, 43);
    // The root is recognised without its trailing slash as well.
    EXPECT_TRUE(IsVolumeRoot(volume.Root().chopped(1)));

    const DriveIdentity folder = IdentifyDrive(volume.Root() + "Copies/");
    EXPECT_EQ(folder.kind, DRIVE_REMOVABLE);
    // A folder on the volume has no mount point of its own.
    EXPECT_EQ(folder.mountPoint, "");
    EXPECT_EQ(folder.iconIndex, 40);
    EXPECT_EQ(VolumeRoot(volume.Root() + "Copies/"), volume.Root());
    EXPECT_EQ(ExpandUncPath(volume.Root()), volume.Root());
}

TEST(VolumeInfoTest, IdentifiesTheMachinesOwnFolders) {
    const DriveIdentity root = IdentifyDrive("/");
    // Either kind, depending on what the machine mounts at "/".
    EXPECT_TRUE(root.kind == DRIVE_FIXED || root.kind == DRIVE_UNKNOWN);
    EXPECT_EQ(root.mountPoint, "") << "the system's root is no mounted folder";
    // A missing folder has no kind, although the queries below fall back to "/" for it.
    EXPECT_EQ(IdentifyDrive("/no/such/folder/").kind, DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(IdentifyDrive("/proc/").kind, DRIVE_UNKNOWN);
    if (QDir("/dev/shm").exists()) {
        // Checked only where /dev/shm exists.
        EXPECT_EQ(IdentifyDrive("/dev/shm/").kind, DRIVE_RAMDISK);
    }
    EXPECT_EQ(QueryVolume("/no/such/folder/")->fileSystem, QueryVolume("/")->fileSystem);
    EXPECT_EQ(GetDriveSpace("/no/such/folder/")->total, GetDriveSpace("/")->total);
    EXPECT_EQ(GetClusterSize("/no/such/folder/"), GetClusterSize("/"));
    // An empty path gives no facts, unlike a missing folder.
    EXPECT_FALSE(QueryVolume(""));
    EXPECT_TRUE(DriveReady("/media/"));
    EXPECT_FALSE(DriveReady("E:\\"));
}

TEST(VolumeInfoTest, NamesKindsIconsAndSerials) {
    const struct {
        TDriveKind kind;
        const char* name;
        int icon;
    } kinds[] = {
        {DRIVE_UNKNOWN, "UNKNOWN", 45},     {DRIVE_NO_ROOT_DIR, "UNKNOWN", 45},
        {DRIVE_REMOVABLE, "REMOVABLE", 40}, {DRIVE_FIXED, "FIXED", 35},
        {DRIVE_REMOTE, "REMOTE", 36},       {DRIVE_CDROM, "CD-ROM", 46},
        {DRIVE_RAMDISK, "RAMDisk", 35},     {7, "UNKNOWN", 45},
    };
    // NO_ROOT_DIR and the out-of-range 7 read as UNKNOWN; RAMDisk shares FIXED's icon 35.
    for (const auto& k : kinds) {
        EXPECT_EQ(DriveTypeName(k.kind), k.name);
        EXPECT_EQ(DriveIconIndex(k.kind, false), k.icon);
    }
    EXPECT_EQ(DriveIconIndex(DRIVE_REMOVABLE, true), 43);
    EXPECT_EQ(DriveIconIndex(DRIVE_FIXED, true), 38);

    // Two zero-padded groups of four lowercase hex digits: 0xA gives "0000-000a".
    EXPECT_EQ(FormatVolumeSerial(0xAFD17F81), "afd1-7f81");
    EXPECT_EQ(FormatVolumeSerial(0x0000000A), "0000-000a");
    EXPECT_EQ(SerialFromUuid("AFD1-7F81"), 0xAFD17F81u);
    // A 16-digit UUID keeps its low 32 bits; a 36-character UUID gives no serial, 0.
    EXPECT_EQ(SerialFromUuid("634AF3903B1E2310"), 0x3B1E2310u);
    EXPECT_EQ(SerialFromUuid("2f3c1a5e-93b1-4c1e-8f0e-61d8d0e1f5a1"), 0u);
    // vfat is named by its FAT version, FAT16 as "FAT"; other types by their own name.
    EXPECT_EQ(FileSystemName({"vfat", "FAT16", "", ""}), "FAT");
    EXPECT_EQ(FileSystemName({"vfat", "FAT32", "", ""}), "FAT32");
    EXPECT_EQ(FileSystemName({"ext4", "1.0", "", ""}), "ext4");
}

// Each sector states a volume of its own size, as every real one does.
TEST(VolumeInfoTest, ReadsClusterSizesOffBootSectors) {
    // exFAT: 131072 sectors at offset 72, sector shift 9 (512 bytes) at 108, cluster shift 8 (256
    // sectors) at 109, so 512 × 256 = 131072 bytes per cluster.
    QByteArray exfat(512, '\0');
    exfat.replace(3, 8, "EXFAT   ");
    qToLittleEndian<uint64_t>(131072, exfat.data() + 72);
    exfat[108] = 9;
    exfat[109] = 8;
    EXPECT_EQ(ClusterSizeFromBootSector(exfat), 131072u);

    QByteArray ntfs(512, '\0');
    ntfs.replace(3, 8, "NTFS    ");
    // NTFS: 512 bytes per sector at 11, 131072 sectors at 40, 8 sectors per cluster at 13, so
    // 4096.
    qToLittleEndian<uint16_t>(512, ntfs.data() + 11);
    qToLittleEndian<uint64_t>(131072, ntfs.data() + 40);
    ntfs[13] = 8;
    EXPECT_EQ(ClusterSizeFromBootSector(ntfs), 4096u);
    ntfs[13] = static_cast<char>(0xF4); // 2^12 written as a negative exponent
    EXPECT_EQ(ClusterSizeFromBootSector(ntfs), 4096u);

    // FAT has no name to find: 512 bytes per sector, 65535 sectors and 64 sectors per cluster give
    // 32768, but only once the 0x55 0xAA signature ends the sector.
    QByteArray fat(512, '\0');
    qToLittleEndian<uint16_t>(512, fat.data() + 11);
    qToLittleEndian<uint16_t>(65535, fat.data() + 19);
    fat[13] = 64;
    EXPECT_EQ(ClusterSizeFromBootSector(fat), 0u) << "no boot signature";
    fat[510] = 0x55;
    fat[511] = static_cast<char>(0xAA);
    EXPECT_EQ(ClusterSizeFromBootSector(fat), 32768u);
    // Three sectors per cluster is no power of two, so no size.
    fat[13] = 3;
    EXPECT_EQ(ClusterSizeFromBootSector(fat), 0u);
    // Less than a sector gives no size.
    EXPECT_EQ(ClusterSizeFromBootSector(QByteArray(100, '\0')), 0u);
}

} // namespace
} // namespace talvo
