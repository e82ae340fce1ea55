/*
 * These tests cover option handling on a TTalvoProject: defaults for a new project, parsing of
 * allocation sizes, filling "{{...}}" placeholders from options, and comparing two projects. They
 * also check the success and failure sounds, the progress weights of a source entry, and adding
 * and deleting file specifications. A RecordingSoundPlayer captures sound names instead of playing
 * them, and most projects are built directly rather than loaded from a file.
 */
#include "ProjectFixture.h"
#include "RecordingSoundPlayer.h"

using namespace talvo;

namespace {

class ProjectOptionsTest : public test::ProjectFixture {};

using test::RecordingSoundPlayer;

} // namespace

// A new project takes the last used player, and, unlike a loaded file, it keeps the profile's
// rewrite set.
TEST_F(ProjectOptionsTest, NewProjectTakesProfileAndCreationDefaults) {
    Settings().LastTargetPlayer = "Stick";
    TTalvoProject project{QStringLiteral("New Project")};
    EXPECT_TRUE(project.FProjectTitle.startsWith("New Project ("));
    EXPECT_EQ(project.FTargetPlayer, "Stick");
    EXPECT_EQ(project.FSourceRewriteRules, "Profile Set");
    EXPECT_FALSE(project.FTestDestinationDrive);
    EXPECT_TRUE(project.FVerifyDontHalt);
    EXPECT_TRUE(project.FSpeakProjectTitleAtTop);
    EXPECT_EQ(project.FLastSourceDir, "/srv/music/");
    EXPECT_FALSE(project.Modified);
}

// Only plain byte counts and an upper-case "K" suffix parse. "2M", "32k", empty and letters give
// 0.
TEST_F(ProjectOptionsTest, AllocationSizeAndTemplateFields) {
    struct Case {
        const char* allocation;
        int bytes;
    } cases[] = {{"32K", 32768}, {"64K", 65536}, {"4096", 4096}, {"2M", 0},
                 {"32k", 0},     {"", 0},        {"abc", 0}};
    TTalvoProject project{QStringLiteral("Fields")};
    for (const Case& c : cases) {
        project.FAllocationSize = c.allocation;
        EXPECT_EQ(project.TargetAllocationSize(), c.bytes) << c.allocation;
    }
    project.FAllocationSize = "64K";
    project.FSpeakTracksByName = true;
    project.FVerifyFileHash = ContentCheck::First512KiB;
    project.FMultiLevelFolders = 3;
    // Placeholders are matched regardless of case against the field names: with the "F" prefix
    // where the field has one, as "FSpeakTracksByName" shows, and without it for the others.
    // Booleans print as 1, the allocation size in bytes, the check as its number (2), and an
    // unknown name is left as written.
    EXPECT_EQ(project.ParseProjectOptions("{{AllocationSize}}|{{FSpeakTracksByName}}|"
                                          "{{SpeakTracksByName}}|{{verifyfilemd5}}|"
                                          "{{MultiLevelFolders}}|{{TargetStruct}}"),
              "65536|1|{{SpeakTracksByName}}|2|3|{{TargetStruct}}");
}

// The comparison ignores titles and descriptions but includes every option and the project's file
// name.
TEST_F(ProjectOptionsTest, SameProjectIgnoresTitleAndDescriptions) {
    const auto a = Load("ProjectTitle=A\nTargetPlayer=Stick", "/srv/x/*.* | X\\=one\n");
    const auto b = Load("ProjectTitle=B\nTargetPlayer=Stick", "/srv/x/*.* | X\\=two\n");
    EXPECT_TRUE(a->IsSameProject(b.get()));
    b->FOverwriteFiles = OverwriteRule::Always;
    EXPECT_FALSE(a->IsSameProject(b.get()));
    EXPECT_FALSE(a->IsSameProject(nullptr));
    const auto other =
        Load("ProjectTitle=A\nTargetPlayer=Stick", "/srv/x/*.* | X\\=one\n", "Other.talvo");
    EXPECT_FALSE(a->IsSameProject(other.get())) << "another file is another project";
}

// The sound files are created so both sounds can be found. A sound plays only when the state
// changes, and a pass with no sources plays nothing. So five calls give buzz, nothing, nothing,
// buzz and bling.
TEST_F(ProjectOptionsTest, ChecksChangingStatePlayTheirSoundOnce) {
    test::WriteFile(folders_.ProgFiles() + "/buzz.wav", "RIFF");
    test::WriteFile(folders_.ProgFiles() + "/bling.wav", "RIFF");
    RecordingSoundPlayer sounds;
    TTalvoProject project{QStringLiteral("Sounds")};
    project.SetChecksFailed(true);
    project.SetChecksFailed(true);
    project.SetChecksFailed(false); // no sources yet: nothing to celebrate
    project.AddFileSpec("/srv/x/*.*", "X\\", "");
    project.SetChecksFailed(true);
    project.SetChecksFailed(false);
    EXPECT_EQ(sounds.played, QStringList({"buzz", "buzz", "bling"}));
}

// For a 100 MiB file with hash method 1, copying weighs 45. A whole-file check weighs 4 +
// 3×104857600/83886080, and the integer division gives 4 + 3 = 7. A duplicate is omitted and
// weighs nothing.
TEST_F(ProjectOptionsTest, ProgressWeights) {
    TSourceRec entry(0, "/srv/a.mp3", "a.mp3", 100 * 1048576, {}, {}, false, false);
    const int hashMethod = 1;
    EXPECT_EQ(entry.ProgressForCopy(), 25 + 20);
    EXPECT_EQ(entry.ProgressForVerify(ContentCheck::None, hashMethod), 1);
    EXPECT_EQ(entry.ProgressForVerify(ContentCheck::First512KiB, hashMethod), 3);
    EXPECT_EQ(entry.ProgressForVerify(ContentCheck::WholeFile, hashMethod),
              4 + 3 * 100 * 1048576LL / 83886080);
    entry.Duplicate = true;
    EXPECT_EQ(entry.ProgressForCopy(), 0);
    EXPECT_EQ(entry.ProgressForVerify(ContentCheck::WholeFile, hashMethod), 0);
    EXPECT_TRUE(entry.Omitted());
}

// The drive part is dropped from the target, and deleting matches the source specification
// regardless of case. Both adding and deleting mark the project changed.
TEST_F(ProjectOptionsTest, FileSpecificationsAddAndDelete) {
    TTalvoProject project{QStringLiteral("Specs")};
    project.AddFileSpec("/srv/a/*.mp3", "C:\\Music\\A\\", "");
    EXPECT_EQ(project.FFileSpecList[0]->TargetSpec(), "Music\\A\\");
    EXPECT_TRUE(project.Modified);
    project.Modified = false;
    project.DeleteFileSpec("/SRV/A/*.MP3");
    EXPECT_TRUE(project.FFileSpecList.empty());
    EXPECT_TRUE(project.Modified);
}
