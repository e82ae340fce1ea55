/*
 * These tests check how a project file is read into a TTalvoProject. Legacy keys map to newer
 * ones, profile defaults are overridden by the file, unknown players and structures fall back, and
 * specification lines are split into fields. They also cover title uniqueness, missing or damaged
 * files, templates, pasted text, and choice numbers outside their range. Each case writes its own
 * file through the fixture's Load, and the Custom player is used where no profile defaults should
 * interfere.
 */
#include "ProjectFixture.h"
#include "support/Hooks.h"

using namespace talvo;

namespace {

class ProjectLoadTest : public test::ProjectFixture {};

} // namespace

// SingleLevelFolders=1 sets one level unless MultiLevelFolders is also given.
// DeleteExistingFiles=1 gives choice 1 with LeaveRootFiles and choice 2 without it, and an
// explicit InitializeDrive always wins. IncludeEmptySubdirs sets empty folders only when
// IncludeEmptyDirs is absent.
TEST_F(ProjectLoadTest, LegacyKeysMapToTheirSuccessors) {
    struct Case {
        const char* options;
        int multiLevel;
        int initialize;
        bool emptyDirs;
    } cases[] = {
        {"TargetPlayer=Custom\nSingleLevelFolders=1", 1, 0, false},
        {"TargetPlayer=Custom\nSingleLevelFolders=1\nMultiLevelFolders=3", 3, 0, false},
        {"TargetPlayer=Custom\nDeleteExistingFiles=1\nLeaveRootFiles=1", 0, 1, false},
        {"TargetPlayer=Custom\nDeleteExistingFiles=1", 0, 2, false},
        {"TargetPlayer=Custom\nDeleteExistingFiles=0\nLeaveRootFiles=1", 0, 0, false},
        {"TargetPlayer=Custom\nDeleteExistingFiles=1\nInitializeDrive=4", 0, 4, false},
        {"TargetPlayer=Custom\nIncludeEmptySubdirs=1", 0, 0, true},
        {"TargetPlayer=Custom\nIncludeEmptySubdirs=1\nIncludeEmptyDirs=0", 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto project = Load(c.options);
        EXPECT_EQ(project->FMultiLevelFolders, c.multiLevel) << c.options;
        EXPECT_EQ(NumberOf(project->FInitializeDrive), c.initialize) << c.options;
        EXPECT_EQ(project->FIncludeEmptyDirs, c.emptyDirs) << c.options;
    }
}

// The old flag selects the Talvo player, and so its numbered names, unless the file names a player
// itself.
TEST_F(ProjectLoadTest, OldStyleProjectsTargetTheHousePlayer) {
    EXPECT_EQ(Load("TalvoStyleCopy=1")->FTargetPlayer, "Talvo");
    EXPECT_TRUE(Load("TalvoStyleCopy=1")->FSequenceFileNames);
    EXPECT_EQ(Load("TalvoStyleCopy=1\nTargetPlayer=Stick")->FTargetPlayer, "Stick");
}

// Structure 1 takes Stick's "#1" value of 1 level. The extensions lose their dots and case and are
// joined by ";", and the common section supplies the space warning of 20.
TEST_F(ProjectLoadTest, ProfileGivesTheDefaultsAndTheFileHasTheLastWord) {
    const auto flat = Load("TargetPlayer=Stick\nTargetStruct=1");
    EXPECT_EQ(flat->FTargetStruct, 1);
    EXPECT_EQ(flat->FMultiLevelFolders, 1);
    EXPECT_EQ(flat->FOnlyExts, "mp3;wma");
    EXPECT_FALSE(flat->FTestDestinationDrive);
    EXPECT_EQ(flat->FDestinationSpaceWarn, 20);
    EXPECT_EQ(flat->FUSBModels, "^Stick");
    EXPECT_EQ(flat->FUSBSizes, "8 GB");
    // The profile's rewrite set is not kept when the file names none.
    EXPECT_EQ(flat->FSourceRewriteRules, "");

    // In the volume label, the dot and the semicolon become spaces, and VerifyFileMD5=7 reads as a
    // whole-file check.
    const auto own = Load("TargetPlayer=Stick\nTargetStruct=1\nMultiLevelFolders=3\n"
                          "OnlyExts=.OGG\nSourceRewriteRules=My Set\nVerifyFileMD5=7\n"
                          "DriveVolume=My Vol.1;x\nSetDriveVolume=true");
    EXPECT_EQ(own->FMultiLevelFolders, 3);
    EXPECT_EQ(own->FOnlyExts, "ogg");
    EXPECT_EQ(own->FSourceRewriteRules, "My Set");
    EXPECT_EQ(own->FVerifyFileHash, ContentCheck::WholeFile);
    EXPECT_EQ(own->FDriveVolume, "My Vol 1 x");
    EXPECT_TRUE(own->FSetDriveVolume) << "a non-number keeps the default: a label is set";
}

// Stick has two structures, so structure 5 falls back to 0. Loading also records the player as the
// last one used.
TEST_F(ProjectLoadTest, UnknownPlayersFallBackAndStructuresAreChecked) {
    EXPECT_EQ(Load("TargetPlayer=Vanished")->FTargetPlayer, "Custom");
    const auto project = Load("TargetPlayer=Stick\nTargetStruct=5");
    EXPECT_EQ(project->FTargetStruct, 0);
    EXPECT_EQ(Settings().LastTargetPlayer, "Stick");
}

// Each line splits at "|" into source and target, and the text after "=" is the description. A
// target of spaces reads as empty. A file source keeps its folder and name, and a target ending in
// a file name splits into folder and name. The relative folder exists beside the project file and
// becomes the folder with "*.*".
TEST_F(ProjectLoadTest, FileSpecificationLinesAreSplit) {
    QDir().mkpath(folders_.Path("/projects/Library/Books"));
    const auto project =
        Load("TargetPlayer=Custom", "D:\\Music\\*.* | Album=My album\n"
                                    "/srv/audio/intro.mp3 | Start\\First track.mp3=\n"
                                    "Library\\Books | Books\\=Relative folder\n"
                                    "/srv/audio/talk.mp3 |  =\n");
    ASSERT_EQ(project->FFileSpecList.size(), 4u);
    struct Expected {
        const char* sourceDir;
        const char* sourceSpec;
        const char* targetDir;
        const char* targetSpec;
        const char* description;
    } expected[] = {
        {"D:\\Music", "*.*", "Album", "", "My album"},
        {"/srv/audio", "intro.mp3", "Start", "First track.mp3", ""},
        {"Library\\Books", "*.*", "Books", "", "Relative folder"},
        {"/srv/audio", "talk.mp3", "", "", ""},
    };
    for (size_t i = 0; i < 4; ++i) {
        const TFileSpecRec& spec = *project->FFileSpecList[i];
        EXPECT_EQ(spec.FSourceDir, expected[i].sourceDir) << i;
        EXPECT_EQ(spec.FSourceSpec, expected[i].sourceSpec) << i;
        EXPECT_EQ(spec.FTargetDir, expected[i].targetDir) << i;
        EXPECT_EQ(spec.FTargetSpec, expected[i].targetSpec) << i;
        EXPECT_EQ(spec.Description, expected[i].description) << i;
    }
    EXPECT_EQ(project->FFileSpecList[0]->TargetSpec(), "Album\\");
    EXPECT_TRUE(project->HasRelativeSourceDirs());
    // Loading alone never marks the project changed.
    EXPECT_FALSE(project->Modified);
}

// Titles are compared regardless of case, and a clash adds a " (" suffix. A template always gets a
// suffix, even when its title is unique, and an empty title stays empty.
TEST_F(ProjectLoadTest, TitlesAreMadeUnique) {
    auto first = Load("ProjectTitle=Songs\nTargetPlayer=Custom");
    OpenProjects().Add(first.get());
    EXPECT_EQ(first->FProjectTitle, "Songs");
    auto second = Load("ProjectTitle=songs\nTargetPlayer=Custom");
    EXPECT_TRUE(second->FProjectTitle.startsWith("songs (")) << second->FProjectTitle.toStdString();
    EXPECT_TRUE(Load("TargetPlayer=Custom")->FProjectTitle.startsWith("New Project ("));
    EXPECT_TRUE(Load("ProjectTitle=Unique\nTemplate=1")->FProjectTitle.startsWith("Unique ("));
    EXPECT_EQ(UniqueTitle("", true), "");
}

// The hook is reset before the assertions so a failing check cannot leave it capturing lines for
// later tests.
TEST_F(ProjectLoadTest, MissingFileGivesAnEmptyDefaultProjectAndALogLine) {
    QStringList logged;
    SetErrorHook([&](const QString& line) { logged.append(line); });
    TTalvoProject project{QString()};
    project.LoadFromFile(folders_.Path("/nowhere/Missing.talvo"));
    SetErrorHook(nullptr);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("Missing.talvo does not exist"));
    EXPECT_TRUE(project.FProjectTitle.startsWith("New Project ("));
    EXPECT_TRUE(project.FFileSpecList.empty());
    EXPECT_FALSE(project.Modified);
}

// The file has 5000 specification lines, a title with bytes that are not UTF-8, 2 MiB of notes and
// malformed section and key lines. The readable part of the title, the full notes and every
// specification must survive.
TEST_F(ProjectLoadTest, DamagedFilesLoadWithoutHarm) {
    QByteArray files;
    for (int i = 0; i < 5000; ++i)
        files += "/srv/a" + QByteArray::number(i) + ".mp3 | T\\=\n";
    const auto project = Load("ProjectTitle=\xFF\xFE broken\nTargetPlayer=Custom\nProjectNotes=" +
                                  QByteArray(2 * 1024 * 1024, 'n') + "\n[Junk\n=\n==\n|||\n",
                              files);
    EXPECT_TRUE(project->FProjectTitle.endsWith(" broken"));
    EXPECT_EQ(project->FProjectNotes.size(), 2 * 1024 * 1024);
    EXPECT_EQ(project->FFileSpecList.size(), 5000u);
}

// The template state comes from where the file lies, under the program data's template folder, and
// not from a key.
TEST_F(ProjectLoadTest, TemplateFolderMakesATemplate) {
    const QString templateDir = folders_.ProgData() + "/Template Projects";
    test::WriteFile(templateDir + "/Stick.talvo",
                    "[TalvoCopy Project Options]\nProjectTitle=Stick Template\n");
    TTalvoProject project{QString()};
    project.LoadFromFile(templateDir + "/Stick.talvo");
    EXPECT_TRUE(project.FTemplate);
    EXPECT_TRUE(project.FProjectTitle.startsWith("Stick Template ("));
}

// Text pasted in has no file behind it, so the project counts as unsaved and has no file name.
TEST_F(ProjectLoadTest, LoadingFromTextMarksTheProjectModified) {
    TTalvoProject project{QString()};
    project.LoadFromList({"[TalvoCopy Project Options]", "ProjectTitle=Pasted",
                          "TargetPlayer=Stick", "[TalvoCopy Project Files]", "/srv/a.mp3 | x\\="});
    EXPECT_EQ(project.FProjectTitle, "Pasted");
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(project.FFileSpecList.size(), 1u);
    EXPECT_TRUE(project.FFileName.isEmpty());
}

// Choices are stored as numbers; a number nobody wrote never empties or formats a drive.
TEST_F(ProjectLoadTest, ChoiceOptionsReadNumbersOutOfRangeAsTheHarmlessChoice) {
    // From the cases: drive numbers 7 and -1 both read as Keep, overwrite 9 reads as UpdateOnly
    // and -3 as SkipExisting, check 5 reads as WholeFile and -1 as None, and speech numbers 2 and
    // -1 both read as Mp3.
    const struct {
        const char* options;
        DriveInitialization initialize;
        OverwriteRule overwrite;
        ContentCheck content;
        SpeechFileType speech;
    } cases[] = {
        {"InitializeDrive=3\nOverwriteFiles=1\nVerifyFileMD5=2\nSpeechFileType=1",
         DriveInitialization::QuickFormat, OverwriteRule::SkipMatching, ContentCheck::First512KiB,
         SpeechFileType::Wav},
        {"InitializeDrive=7\nOverwriteFiles=9\nVerifyFileMD5=5\nSpeechFileType=2",
         DriveInitialization::Keep, OverwriteRule::UpdateOnly, ContentCheck::WholeFile,
         SpeechFileType::Mp3},
        {"InitializeDrive=-1\nOverwriteFiles=-3\nVerifyFileMD5=-1\nSpeechFileType=-1",
         DriveInitialization::Keep, OverwriteRule::SkipExisting, ContentCheck::None,
         SpeechFileType::Mp3},
    };
    for (const auto& c : cases) {
        const auto project = Load(QByteArray("TargetPlayer=Custom\n") + c.options);
        EXPECT_EQ(project->FInitializeDrive, c.initialize) << c.options;
        EXPECT_EQ(project->FOverwriteFiles, c.overwrite) << c.options;
        EXPECT_EQ(project->FVerifyFileHash, c.content) << c.options;
        EXPECT_EQ(project->FSpeechFileType, c.speech) << c.options;
    }
}
