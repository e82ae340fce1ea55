// What the editor shows when the operator picks a player: the profile's options over the
// editor's defaults, how the profile prepares drives, and which rewrite sets it offers.
#include "project/ProfileOptions.h"

#include "ProfileFixture.h"
#include "project/TalvoProject.h"

namespace talvo {
namespace {

// "Numbered" turns on numbering and sets how drives are prepared. "Plain" has two structures, and
// the "#1" key gives the folder levels for structure 1.
const QByteArray kProfiles = "[Common]\n"
                             "[Numbered]\n"
                             "Title=Numbered Stick\n"
                             "SequenceFileNames=1\n"
                             "InitializeDrive=3\n"
                             "FileSystem=FAT32\n"
                             "AllocationSize=32K\n"
                             "[Plain]\n"
                             "Title=Plain Stick\n"
                             "MultiLevelFolders=2\n"
                             "MultiLevelFolders#1=1\n"
                             "Structure0=Folders\n"
                             "Structure1=Flat\n";

// A set is offered for both sides unless its name carries a "(Target Rules)" or "(Source Rules)"
// suffix.
const QByteArray kRewrites = "[Plain names]\n"
                             "a=b\n"
                             "[Short names (Target Rules)]\n"
                             "c=d\n"
                             "[Clean sources (Source Rules)]\n"
                             "e=f\n";

class ProfileOptionsTest : public test::ProfileFixture {
protected:
    void SetUp() override { LoadProfiles(kProfiles, kRewrites); }
};

// The second argument picks the structure, and -1 takes the first. A profile that names no folder
// levels leaves the editor's default of 4.
TEST_F(ProfileOptionsTest, TheProfilesValuesStandOverTheEditorsDefaults) {
    EXPECT_EQ(ProfileOptionsProject("Numbered", -1)->FMultiLevelFolders, 4) << "the default";
    EXPECT_TRUE(ProfileOptionsProject("Numbered", -1)->FSequenceFileNames);
    EXPECT_EQ(ProfileOptionsProject("Plain", 0)->FMultiLevelFolders, 2);
    EXPECT_EQ(ProfileOptionsProject("Plain", 1)->FMultiLevelFolders, 1);
    EXPECT_FALSE(ProfileOptionsProject("Plain", 1)->FSequenceFileNames);
}

// InitializeDrive=3 reads as a quick format. A profile without drive keys returns no value, so the
// project's own settings apply.
TEST_F(ProfileOptionsTest, DrivesArePreparedAsTheProfileSaysOrAsTheProjectDoes) {
    const auto numbered = ProfileDriveOptionsOf("Numbered", -1);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->initialization, DriveInitialization::QuickFormat);
    EXPECT_EQ(numbered->fileSystem, "FAT32");
    EXPECT_EQ(numbered->allocationSize, "32K");
    EXPECT_FALSE(ProfileDriveOptionsOf("Plain", 0));
}

// The argument selects the target side. Sets without a suffix appear for both sides, after a
// leading empty choice.
TEST_F(ProfileOptionsTest, RewriteSetsAreOfferedForTheirSideAfterAnEmptyChoice) {
    EXPECT_EQ(RewriteSetChoices(false),
              (QStringList{"", "Plain names", "Clean sources (Source Rules)"}));
    EXPECT_EQ(RewriteSetChoices(true),
              (QStringList{"", "Plain names", "Short names (Target Rules)"}));
}

// Players are matched regardless of case and stored under the lower-case name, one "name=0/1" line
// each. Clearing the flag replaces the earlier line rather than adding a second one.
TEST_F(ProfileOptionsTest, TheOperatorsArchiveWordStandsOverTheProfile) {
    EXPECT_FALSE(PlayerIsArchived("Plain"));
    SetPlayerArchived("Plain", true);
    EXPECT_TRUE(PlayerIsArchived("Plain"));
    SetPlayerArchived("plain", false);
    EXPECT_FALSE(PlayerIsArchived("Plain"));
    EXPECT_EQ(Settings().ArchivedPlayers, QStringList{"plain=0"}) << "one line a player";
}

} // namespace
} // namespace talvo
