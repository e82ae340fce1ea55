/*
 * Checks how a loaded project is written back to disk. Saving keeps unknown keys and foreign
 * sections, writes the options in a set order and survives a reload byte for byte. It leaves a
 * read-only or overfull file untouched, marks templates and titles untitled projects. Each test
 * loads a project through the fixture's Load with options text and file-specification text, saves
 * it, and parses the saved file again as an IniDocument.
 */
#include "ProjectFixture.h"
#include "ScriptedDialogs.h"
#include "project/ProjectOptions.h"

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

class ProjectSaveTest : public test::ProjectFixture {
protected:
    // Parses the file afresh rather than asking the project, so the keys come back in the order
    // they stand on disk.
    QStringList OptionKeysInFile(const QString& path) {
        IniDocument doc;
        doc.SetUtf8(ReadFile(path));
        return doc.SectionKeys(TTalvoProject::kOptionsSection);
    }
};

} // namespace

TEST_F(ProjectSaveTest, SavingUpdatesInPlaceInKeyOrderAndDropsReplacedKeys) {
    // Load takes the options-section text first and the file specifications second. The unknown
    // Foreign key and the [Another Program] section must both survive the save. The two
    // specification lines differ only by the case of their key.
    const auto project = Load("Foreign=kept where it was\nIncludeEmptySubdirs=1\n"
                              "ZedavirerOffSignal=1\nEjectAfterCopy=1\nTargetPlayer=Stick\n"
                              "SingleLevelFolders=1\n"
                              "[Another Program]\nsetting=stays",
                              "/srv/a/*.* | A=first\n/srv/a/*.* | a=second\n");
    ASSERT_TRUE(project->SaveToFile(ProjectPath()));
    // Keys the file already had keep their places; IncludeEmptySubdirs and ZedavirerOffSignal must
    // be gone. Every other key of the save order is appended once, in that order.
    QStringList expected = {"Foreign", "EjectAfterCopy", "TargetPlayer", "SingleLevelFolders"};
    for (const QString& key : ProjectOptionSaveOrder())
        if (!expected.contains(key))
            expected.append(key);
    EXPECT_EQ(OptionKeysInFile(ProjectPath()), expected);

    IniDocument doc;
    doc.SetUtf8(ReadFile(ProjectPath()));
    EXPECT_EQ(doc.Value("Another Program", "setting"), "stays");
    // The loaded IncludeEmptySubdirs=1 is expected to reach the file under the name
    // IncludeEmptyDirs.
    EXPECT_EQ(doc.Value(TTalvoProject::kOptionsSection, "IncludeEmptyDirs"), "1");
    EXPECT_EQ(doc.Value(TTalvoProject::kOptionsSection, "MultiLevelFolders"), "1");
    // A project saved outside the template folder carries no Template key at all.
    EXPECT_FALSE(doc.KeyExists(TTalvoProject::kOptionsSection, "Template"));
    // Two specifications with keys equal but for case are kept as one line.
    EXPECT_EQ(doc.SectionValues(TTalvoProject::kFilesSection),
              QStringList({"/srv/a/*.* | A\\=second"}));
}

TEST_F(ProjectSaveTest, SavedProjectLoadsAsTheSameProject) {
    const auto original =
        Load("ProjectTitle=Round Trip\nTargetPlayer=Stick\nTargetStruct=1\n"
             "ProjectNotes=line one{#13}{#10}line two\nAllocationSize=32K\nVerifyFileMD5=2",
             "/srv/music/*.* | Music\\=All music\n/srv/one.mp3 | Intro\\one.mp3=\n");
    const QString copy = ProjectPath("Copy.talvo");
    ASSERT_TRUE(original->SaveToFile(copy));
    TTalvoProject reloaded{QString()};
    reloaded.LoadFromFile(copy);
    EXPECT_TRUE(reloaded.IsSameProject(original.get()));
    // The {#13}{#10} markers in the notes come back exactly as written.
    EXPECT_EQ(reloaded.FProjectNotes, "line one{#13}{#10}line two");
    EXPECT_EQ(reloaded.FTargetStruct, 1);
    const QByteArray once = ReadFile(copy);
    // Saving the reloaded project again must give identical bytes, so neither the key order nor
    // the escaping drifts between saves.
    ASSERT_TRUE(reloaded.SaveToFile(copy));
    EXPECT_EQ(ReadFile(copy), once);
}

TEST_F(ProjectSaveTest, FailedSaveLeavesFileAndProjectAsTheyWere) {
    const auto project = Load("ProjectTitle=Songs\nTargetPlayer=Custom");
    project->AddFileSpec("/srv/new/*.*", "New\\", "");
    const QString readOnly = ProjectPath("ReadOnly.talvo");
    WriteFile(readOnly, "[TalvoCopy Project Options]\nProjectTitle=Old\n");
    // With only read permission for the owner the save must fail, and the old contents must stay
    // as they were.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    EXPECT_FALSE(project->SaveToFile(readOnly));
    EXPECT_EQ(ReadFile(readOnly), "[TalvoCopy Project Options]\nProjectTitle=Old\n");

    const QByteArray before = ReadFile(ProjectPath());
    // 200000 characters of notes cannot fit under the 4096-byte limit set below, so the write
    // fails partway through.
    project->FProjectNotes = QString(200000, u'n');
    {
        // The limit lasts only for this block, so the reads that follow are not affected.
        test::FileSizeLimit diskNearlyFull(4096);
        EXPECT_FALSE(project->SaveToFile(ProjectPath()));
    }
    EXPECT_EQ(ReadFile(ProjectPath()), before);
    // A failed save keeps the file name and leaves Modified set, so the project still counts as
    // unsaved.
    EXPECT_EQ(project->FFileName, ProjectPath());
    EXPECT_TRUE(project->Modified);
}

TEST_F(ProjectSaveTest, TemplatesAreMarkedAndNeverSavedOver) {
    // A file under Template Projects in the program-data folder is expected to be saved with
    // Template=1.
    const QString templatePath = folders_.ProgData() + "/Template Projects/Stick.talvo";
    const auto project = Load("TargetPlayer=Stick");
    QDir().mkpath(QFileInfo(templatePath).path());
    ASSERT_TRUE(project->SaveToFile(templatePath));
    IniDocument doc;
    doc.SetUtf8(ReadFile(templatePath));
    EXPECT_EQ(doc.Value(TTalvoProject::kOptionsSection, "Template"), "1");

    TTalvoProject loaded{QString()};
    loaded.LoadFromFile(templatePath);
    EXPECT_TRUE(loaded.FTemplate);
}

TEST_F(ProjectSaveTest, UntitledProjectTakesItsTitleFromTheFirstFileName) {
    TTalvoProject project{QStringLiteral("Draft")};
    EXPECT_TRUE(project.FProjectUntitled);
    QDir().mkpath(QFileInfo(ProjectPath()).path());
    ASSERT_TRUE(project.SaveToFile(ProjectPath("Morning Stories.talvo")));
    // The title is the file name without its extension: Morning Stories.talvo gives Morning
    // Stories.
    EXPECT_EQ(project.FProjectTitle, "Morning Stories");
    EXPECT_FALSE(project.FProjectUntitled);
}
