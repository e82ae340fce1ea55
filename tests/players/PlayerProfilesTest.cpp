/*
 * Checks how player profiles are read from one profile document that SetUp loads before each test
 * from kProfiles. Integer and string lookups fall back from a player's "#n" structure key to its
 * plain key and then to [Common]. Titles and structure names take a "-<language>" variant when the
 * program language matches. Archive flags can be overridden in the settings, and the player list
 * depends on the current player. Overlay files and pictures are found in the program-data and
 * program-files folders. Tests that need other profiles call LoadProfiles again, which replaces
 * kProfiles, as the empty-profile test shows.
 */
#include "ProfileFixture.h"
#include "support/Translation.h"

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// Each test's profiles: [Common] supplies the fallbacks. A "#1" suffix marks a value for structure
// 1 only. Deprecated=1 makes Retired archived. HiddenDefaults has no Title and is kept out of the
// player list unless it is the current player. Shared#1 sits in [Common] to show that structure
// keys there are not consulted.
const QByteArray kProfiles = "[Common]\n"
                             "MultiLevelFolders=4\n"
                             "OnlyExts=mp3\n"
                             "Shared#1=never read\n"
                             "RedirectPlayer:OldModel=NewModel\n"
                             "RedirectPlayer:Older=OldModel\n"
                             "[NewModel]\n"
                             "Title=New Model\n"
                             "Title-Deutsch=Neues Modell\n"
                             "MultiLevelFolders=2\n"
                             "MultiLevelFolders#1=1\n"
                             "NotANumber=abc\n"
                             "Hex=$1F\n"
                             "Structure0=Folders\n"
                             "Structure1=Flat\n"
                             "Structure1-Deutsch=Flach\n"
                             "Check3Text#1=only for structure 1\n"
                             "[Retired]\n"
                             "Title=Retired Model\n"
                             "Deprecated=1\n"
                             "[HiddenDefaults]\n"
                             "MultiLevelFolders=3\n"
                             "[Custom]\n"
                             "Title=Custom\n";

// SetUp loads kProfiles alone, with no rewrite set, so every test starts from the same document.
class PlayerProfilesTest : public test::ProfileFixture {
protected:
    void SetUp() override { LoadProfiles(kProfiles); }
};

} // namespace

// Traced cases: NewModel with no structure (-1) reads its plain key, 2. Structure 0 has no "#0"
// key and falls back to the same 2. Structure 1 finds MultiLevelFolders#1=1. Retired and the
// unknown player fall through to [Common]'s 4. A missing key, or the text "abc", gives the default
// 7. "$1F" is read as hex, 31. Shared#1 in [Common] is skipped, so the default 7 comes back.
TEST_F(PlayerProfilesTest, LookupsInheritFromCommonToPlayerToStructure) {
    struct Case {
        const char* player;
        const char* key;
        int structure;
        int expected;
    } cases[] = {
        {"NewModel", "MultiLevelFolders", -1, 2},
        {"NewModel", "MultiLevelFolders", 0, 2},
        {"NewModel", "MultiLevelFolders", 1, 1},
        {"Retired", "MultiLevelFolders", 1, 4},
        {"Unknown", "MultiLevelFolders", -1, 4},
        {"NewModel", "Missing", 0, 7},
        {"NewModel", "NotANumber", 0, 7},
        {"NewModel", "Hex", 0, 31},
        {"NewModel", "Shared", 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPlayerInteger(c.player, c.key, c.structure, 7), c.expected)
            << c.player << " " << c.key << "#" << c.structure;
    // OnlyExts lives only in [Common] yet exists for Retired. Shared under structure 1 does not
    // exist, because [Common]'s "#1" keys are never looked at.
    EXPECT_EQ(ReadPlayerString("Retired", "OnlyExts", -1, ""), "mp3");
    EXPECT_TRUE(PlayerValueExists("Retired", "OnlyExts", -1));
    EXPECT_FALSE(PlayerValueExists("Retired", "Shared", 1));
    // Check3Text#1 makes check 3 exist for structure 1 and not for structure 0, so one
    // structure-suffixed key of a check is enough.
    EXPECT_TRUE(PlayerCheckExists("NewModel", 3, 1));
    EXPECT_FALSE(PlayerCheckExists("NewModel", 3, 0));
}

// A missing translation falls back per key. Structure0 has no "-Deutsch" form, so it stays
// "Folders" while Structure1 becomes "Flach". A section without Title is titled by its name. An
// archived player's title gets the translated archived suffix in parentheses.
TEST_F(PlayerProfilesTest, LocalisedTextsAndTitles) {
    EXPECT_EQ(PlayerTitle("NewModel"), "New Model");
    EXPECT_EQ(PlayerStructureNames("NewModel"), QStringList({"Folders", "Flat"}));
    Settings().LanguageName = "Deutsch";
    EXPECT_EQ(PlayerTitle("NewModel"), "Neues Modell");
    EXPECT_EQ(PlayerStructureNames("NewModel"), QStringList({"Folders", "Flach"}));
    EXPECT_EQ(PlayerTitle("HiddenDefaults"), "HiddenDefaults");
    EXPECT_EQ(PlayerTitle("Retired"), "Retired Model (" + MesgText(Msg::ArchivedSuffix) + ")");
}

// Each ArchivedPlayers entry is "Name=value" and beats the profile's Deprecated flag. With no
// entry, Retired's Deprecated=1 archives it, and "Retired=0" undoes that. The player name matches
// regardless of case. A value of x archives just as 1 does, and only 0 clears.
TEST_F(PlayerProfilesTest, ArchiveOverridesBeatTheProfile) {
    struct Case {
        const char* override;
        const char* player;
        bool archived;
    } cases[] = {
        {"", "Retired", true},
        {"Retired=0", "Retired", false},
        {"NewModel=1", "NewModel", true},
        {"newmodel=x", "NewModel", true},
        {"NewModel=0", "NewModel", false},
    };
    for (const Case& c : cases) {
        Settings().ArchivedPlayers =
            QString(c.override).isEmpty() ? QStringList() : QStringList({c.override});
        EXPECT_EQ(PlayerIsArchived(c.player), c.archived) << c.override;
    }
}

// LoadPlayerList takes the current player. With none, [Common], the title-less HiddenDefaults and
// the archived Retired are left out, and Retired is counted as the one archived player. A current
// player given in another case ("retired") is still kept, in its profile order. Showing archived
// players brings Retired back without naming it.
TEST_F(PlayerProfilesTest, PlayerListLeavesOutHiddenArchivedAndCommonButKeepsTheCurrentOne) {
    LoadPlayerList("");
    EXPECT_EQ(PlayerList(), QStringList({"NewModel", "Custom"}));
    EXPECT_EQ(ArchivedPlayerCount(), 1);
    LoadPlayerList("retired");
    EXPECT_EQ(PlayerList(), QStringList({"NewModel", "Retired", "Custom"}));
    LoadPlayerList("HiddenDefaults");
    EXPECT_EQ(PlayerList(), QStringList({"NewModel", "HiddenDefaults", "Custom"}));
    SetShowArchivedPlayers(true);
    LoadPlayerList("");
    EXPECT_EQ(PlayerList(), QStringList({"NewModel", "Retired", "Custom"}));
}

// With no profiles at all, only Custom is offered, and lookups for it return the caller's default.
TEST_F(PlayerProfilesTest, WithoutProfilesOnlyCustomIsOffered) {
    LoadProfiles("");
    LoadPlayerList("");
    EXPECT_EQ(PlayerList(), QStringList({"Custom"}));
    EXPECT_EQ(ReadPlayerString("Custom", "OnlyExts", 0, "def"), "def");
}

// Redirection resolves one step only: Older maps to OldModel, not on to NewModel. A player without
// a redirect comes back unchanged.
TEST_F(PlayerProfilesTest, RedirectionGoesOneStepOnly) {
    EXPECT_EQ(RedirectedPlayer("OldModel"), "NewModel");
    EXPECT_EQ(RedirectedPlayer("Older"), "OldModel");
    EXPECT_EQ(RedirectedPlayer("NewModel"), "NewModel");
}

// Overlay profiles named TalvoCopy-*.ctl in the program-data folder are laid over kProfiles. -A
// (1) is applied before -b (3), so b's 3 wins. A player section that only an overlay adds (Extra)
// is listed after the main profiles' players. TalvoCopy_rewrites-*.ctl overlays the rewrite set in
// the same way, so its sections follow "Main Set".
TEST_F(PlayerProfilesTest, LaterOverlaysWin) {
    WriteFile(folders_.ProgData() + "/TalvoCopy-b.ctl", "[NewModel]\nMultiLevelFolders=3\n");
    WriteFile(folders_.ProgData() + "/TalvoCopy-A.ctl",
              "[NewModel]\nMultiLevelFolders=1\n[Extra]\nTitle=Overlay Player\n");
    WriteFile(folders_.ProgData() + "/TalvoCopy_rewrites-x.ctl", "[Overlay Set]\na=b\n");
    LoadProfiles(kProfiles, "[Main Set]\n(.*)=\\1\n");
    EXPECT_EQ(ReadPlayerInteger("NewModel", "MultiLevelFolders", -1, 0), 3);
    LoadPlayerList("");
    EXPECT_EQ(PlayerList(), QStringList({"NewModel", "Custom", "Extra"}));
    EXPECT_EQ(RewriteSetDocument().SectionNames(), QStringList({"Main Set", "Overlay Set"}));
}

// A player's Image names a .jpg that is looked for in the shared program-data Players folder
// first, then in the program's own folder. An Image whose file exists in neither place, or no
// Image key at all, gives Default.jpg from the program's own folder. The large picture adds "
// Large" to the name; with no such file written anywhere, the path comes back in the program's own
// folder.
TEST_F(PlayerProfilesTest, PicturesComeFromTheSharedFolderFirst) {
    LoadProfiles("[A]\nTitle=A\nImage=Alpha\n[B]\nTitle=B\nImage=Missing\n[C]\nTitle=C\n");
    const QString own = folders_.ProgFiles() + "/Players/";
    const QString shared = folders_.ProgData() + "/Players/";
    WriteFile(own + "Alpha.jpg", "jpeg");
    WriteFile(own + "Default.jpg", "jpeg");
    EXPECT_EQ(PlayerImageFile("A"), own + "Alpha.jpg");
    WriteFile(shared + "Alpha.jpg", "jpeg");
    EXPECT_EQ(PlayerImageFile("A"), shared + "Alpha.jpg");
    EXPECT_EQ(PlayerImageFile("B"), own + "Default.jpg");
    EXPECT_EQ(PlayerImageFile("C"), own + "Default.jpg");
    EXPECT_EQ(PlayerLargeImageFile("A"), own + "Alpha Large.jpg");
}

// Extensions are lower-cased and lose their leading dot. ',', '|' and ';' all separate entries,
// which are joined with ';'. Blank and empty entries are dropped, so "  " gives "". A lone "0" is
// kept as an entry.
TEST(CleanExtList, NormalisesExtensionLists) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{".MP3, .Wav|ogg", "mp3;wav;ogg"},
                 {".MP3;.WMA", "mp3;wma"},
                 {"  ", ""},
                 {"0", "0"},
                 {"mp3;;  ;wav", "mp3;wav"}};
    for (const Case& c : cases)
        EXPECT_EQ(CleanExtList(c.text), c.expected) << c.text;
}
