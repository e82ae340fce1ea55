// What the editor lets the operator change: the profile's free options, the options that
// exclude each other, and the copy options by how the drive is prepared.
#include "project/OptionAccess.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// The profile's option list works three ways: "0" locks every option, an empty list frees all of
// them, and a list of names frees only those. The names are matched regardless of case, as
// "maxdrivesize" shows.
TEST(OptionAccess, TheProfileFreesNoneAllOrTheNamedOptions) {
    const OutputOptionTicks ticks;
    const OutputOptionAccess locked = OutputOptionAccessOf(QStringLiteral("0"), ticks);
    const OutputOptionAccess free = OutputOptionAccessOf(QString(), ticks);
    const OutputOptionAccess two =
        OutputOptionAccessOf(QStringLiteral("OnlyExts;maxdrivesize"), ticks);
    // The eleven flags are collected in a fixed order so that whole states can be compared as
    // vectors.
    const auto all = [](const OutputOptionAccess& a) {
        return std::vector<bool>{a.folderLevels,       a.sequenceNames,  a.allInOneFolder,
                                 a.projectAsTopFolder, a.hiddenFiles,    a.emptyFolders,
                                 a.onlyExts,           a.stripTitleTags, a.spaceFree,
                                 a.spaceWarn,          a.maxDriveSize};
    };
    EXPECT_EQ(all(locked), std::vector<bool>(11, false));
    EXPECT_EQ(all(free), std::vector<bool>(11, true));
    // Only the seventh flag (onlyExts) and the eleventh (maxDriveSize) are free here.
    EXPECT_EQ(all(two), (std::vector<bool>{false, false, false, false, false, false, true, false,
                                           false, false, true}));
}

// Ticking one of the two options takes the other away from the operator. Numbering styles are
// shown only while numbered names are ticked, and they can be changed only while the profile also
// leaves that option free.
TEST(OptionAccess, NumberedNamesAndTheProjectAsTopFolderExcludeEachOther) {
    OutputOptionTicks ticks;
    ticks.projectAsTopFolder = true;
    OutputOptionAccess access = OutputOptionAccessOf(QString(), ticks);
    EXPECT_FALSE(access.sequenceNames);
    EXPECT_TRUE(access.projectAsTopFolder);
    EXPECT_FALSE(access.sequenceStylesVisible) << "no numbering: its styles are not offered";

    ticks = {};
    ticks.sequenceNames = true;
    access = OutputOptionAccessOf(QString(), ticks);
    EXPECT_TRUE(access.sequenceNames);
    EXPECT_FALSE(access.projectAsTopFolder);
    EXPECT_TRUE(access.sequenceStylesEnabled);

    // A profile that numbers names and locks it shows the styles without letting them change.
    access = OutputOptionAccessOf(QStringLiteral("0"), ticks);
    EXPECT_TRUE(access.sequenceStylesVisible);
    EXPECT_FALSE(access.sequenceStylesEnabled);
}

// The table covers every way of preparing a drive. The file system choice is enabled only when the
// drive is formatted, and overwriting is offered only when the drive is kept or only its folders
// are deleted. Each allocation-size control is visible for its own file system: FAT is also shown,
// though disabled, when nothing is formatted.
TEST(OptionAccess, CopyOptionsFollowHowTheDriveIsPrepared) {
    struct Case {
        DriveInitialization init;
        const char* fileSystem;
        bool fileSystemEnabled, fatVisible, fatEnabled, exfatVisible, ntfsVisible, overwrite;
        int labelLength;
    } cases[] = {
        {DriveInitialization::Keep, "", false, true, false, false, false, true, 32},
        {DriveInitialization::DeleteFolders, "FAT32", false, true, false, false, false, true, 11},
        {DriveInitialization::Empty, "", false, true, false, false, false, false, 32},
        {DriveInitialization::QuickFormat, "FAT32", true, true, true, false, false, false, 11},
        {DriveInitialization::QuickFormat, "exFAT", true, false, false, true, false, false, 11},
        {DriveInitialization::FullFormat, "NTFS", true, false, false, false, true, false, 32},
    };
    for (const Case& c : cases) {
        const CopyOptionAccess a =
            CopyOptionAccessOf(c.init, QString::fromLatin1(c.fileSystem), false);
        const std::vector<bool> got{a.fileSystem,
                                    a.fatAllocationVisible,
                                    a.fatAllocationEnabled,
                                    a.exfatAllocationVisible,
                                    a.ntfsAllocationVisible,
                                    a.overwrite};
        const std::vector<bool> expected{c.fileSystemEnabled, c.fatVisible,  c.fatEnabled,
                                         c.exfatVisible,      c.ntfsVisible, c.overwrite};
        EXPECT_EQ(got, expected) << int(c.init) << " " << c.fileSystem;
        // The label length follows the file system: 11 for FAT32 and exFAT, and 32 for NTFS or
        // when none is named.
        EXPECT_EQ(a.volumeLabelLength, c.labelLength) << c.fileSystem;
    }
    // The third argument alone decides whether the volume label can be set.
    EXPECT_TRUE(CopyOptionAccessOf(DriveInitialization::Keep, QString(), true).volumeLabel);
}

} // namespace
} // namespace talvo
