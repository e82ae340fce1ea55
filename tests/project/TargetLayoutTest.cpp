/*
 * Checks how UpdateTargetList turns target paths into final paths under the layout options: folder
 * levels, sequence numbers, the project name as top folder, all in one folder, duplicates, folder
 * records, size on disk and name order. The fixture sets the options directly on a fresh or loaded
 * project, adds one 1000-byte entry per target and lays it out, so each test only reads the
 * resulting lists and counters.
 */
#include "ProjectFixture.h"

using namespace talvo;

namespace {

class TargetLayoutTest : public test::ProjectFixture {
protected:
    struct Options {
        int levels = 4;
        bool sequence = false;
        bool six = false;
        bool before = false;
        bool allInOne = false;
        bool projectAsTop = false;
    };

    // A project with the given layout options and entries (first target paths), laid out.
    std::unique_ptr<TTalvoProject> Layout(const Options& o, const QStringList& targets,
                                          const QString& file = QString()) {
        // A file name makes the fixture load a saved project, so that its name (Sermons from
        // Sermons.talvo) can serve as the top folder. Otherwise an unsaved project is enough.
        auto project = file.isEmpty() ? std::make_unique<TTalvoProject>(QStringLiteral("Layout"))
                                      : Load("TargetPlayer=Custom", "", file);
        project->FMultiLevelFolders = o.levels;
        project->FSequenceFileNames = o.sequence;
        project->FSixDigitSequence = o.six;
        project->FSequenceBefore = o.before;
        project->FAllInOneFolder = o.allInOne;
        project->FProjectAsTopFolder = o.projectAsTop;
        for (const QString& target : targets)
            project->AddSourcePath(-1, "/src/" + target, target, 1000, {}, {}, false, false);
        project->UpdateTargetList();
        return project;
    }
};

} // namespace

TEST_F(TargetLayoutTest, NoFoldersNumbersTracksAcrossAllFolders) {
    // With no folder levels, all files share the root and the numbers run on across A and B, from
    // 001 to 003.
    const auto p = Layout({.levels = 0, .sequence = true}, {"A\\a.mp3", "A\\b.mp3", "B\\c.mp3"});
    EXPECT_EQ(test::Finals(*p), QStringList({"001.mp3", "002.mp3", "003.mp3"}));
    EXPECT_EQ(p->FChangeResultList.filter("placed in the root").size(), 2);
}

TEST_F(TargetLayoutTest, OneLevelJoinsDeeperFoldersAndNumbersThem) {
    const auto plain = Layout({.levels = 1}, {"A\\B\\x.mp3", "A\\C\\y.mp3"});
    EXPECT_EQ(test::Finals(*plain), QStringList({"A B\\x.mp3", "A C\\y.mp3"}));
    const auto numbered = Layout({.levels = 1, .sequence = true}, {"A\\B\\x.mp3", "A\\C\\y.mp3"});
    // When numbered, each joined folder gets its own number, and track numbers restart at 001 in
    // each folder.
    EXPECT_EQ(test::Finals(*numbered), QStringList({"001\\001.mp3", "002\\001.mp3"}));
}

TEST_F(TargetLayoutTest, SequencedNamesKeepPicturesAsTheyAre) {
    const auto p = Layout({.levels = 1, .sequence = true, .before = true},
                          {"Album\\Song.mp3", "Album\\cover.jpg", "Album\\Zong.mp3"});
    // The picture keeps its name and is not among the numbered entries. Order follows the source
    // names folded to upper case, so COVER comes before SONG.
    EXPECT_EQ(test::Finals(*p), QStringList({"001_Album\\cover.jpg", "001_Album\\001_Song.mp3",
                                             "001_Album\\002_Zong.mp3"}));
    EXPECT_EQ(p->FChangeResultList.filter("numbered").size(), 2);
}

TEST_F(TargetLayoutTest, SixDigitNumbering) {
    const auto p = Layout({.levels = 1, .sequence = true, .six = true},
                          {"A\\1.mp3", "B\\1.mp3", "C\\1.mp3", "C\\2.mp3"});
    // The fourth entry is the second track in the third folder. The folder number fills the upper
    // three digits of both names: 003000 and 003002.
    EXPECT_EQ(p->FSourceList[3]->DerivePath, "003000\\003002.mp3");
}

TEST_F(TargetLayoutTest, ProjectNameAsTopFolder) {
    EXPECT_EQ(
        test::Finals(*Layout({.levels = 4, .projectAsTop = true}, {"A\\x.mp3"}, "Sermons.talvo")),
        QStringList({"Sermons\\A\\x.mp3"}));
    EXPECT_EQ(
        test::Finals(*Layout({.levels = 1, .projectAsTop = true}, {"A\\x.mp3"}, "Sermons.talvo")),
        QStringList({"Sermons A\\x.mp3"}));
}

TEST_F(TargetLayoutTest, AllInOneFolderUsesTheFirstFoldersFinalFolder) {
    const auto plain =
        Layout({.levels = 4, .allInOne = true}, {"A\\1.mp3", "B\\2.mp3", "C\\D\\3.mp3"});
    // Every file moves into A, the final folder of the first entry, even C\D\3.mp3.
    EXPECT_EQ(test::Finals(*plain), QStringList({"A\\1.mp3", "A\\2.mp3", "A\\3.mp3"}));
    const auto numbered = Layout(
        {.levels = 1, .sequence = true, .before = true, .allInOne = true, .projectAsTop = true},
        {"A\\x.mp3", "B\\y.mp3"}, "Talks.talvo");
    // Combined with numbering and the project name, the single folder becomes 001_Talks A, and
    // only one target folder is counted.
    EXPECT_EQ(test::Finals(*numbered),
              QStringList({"001_Talks A\\001_x.mp3", "001_Talks A\\002_y.mp3"}));
    EXPECT_EQ(numbered->FTargetDirCount, 1);
}

TEST_F(TargetLayoutTest, DuplicatesDifferingInCaseAreMarked) {
    const auto p = Layout({.levels = 4}, {"A\\Song.mp3", "A\\song.MP3"});
    EXPECT_FALSE(p->FSourceList[0]->Duplicate);
    // Only the later spelling is marked. Its size goes to FDuplicateSize, and it is left out of
    // folder A's file count.
    EXPECT_TRUE(p->FSourceList[1]->Duplicate);
    EXPECT_EQ(p->FDuplicateCount, 1);
    EXPECT_EQ(p->FDuplicateSize, 1000);
    EXPECT_EQ(p->SourceDirItem(p->FindSourceDir("A"))->FileCount, 1);
    EXPECT_TRUE(p->TargetExists("a\\SONG.mp3", 1));
    EXPECT_FALSE(p->TargetExists("a\\SONG.mp3", 0));
}

TEST_F(TargetLayoutTest, FolderRecordsCountFilesAndSubFolders) {
    const auto p =
        Layout({.levels = 4}, {"A\\a.mp3", "A\\cover.jpg", "A\\B\\b.mp3", "A\\C\\", "root.mp3"});
    QStringList dirs;
    for (const auto& d : p->FSourceDirList)
        dirs << d->TargetDir;
    EXPECT_EQ(dirs, QStringList({"", "A", "A\\B", "A\\C"}));
    const TSourceDirRec& a = *p->SourceDirItem(p->FindSourceDir("A\\"));
    // cover.jpg counts as a file but not as a track, which gives A two files, one track and 2000
    // bytes. FindSourceDir accepts A with or without the trailing separator.
    EXPECT_EQ(a.FileCount, 2);
    EXPECT_EQ(a.TrackCount, 1);
    EXPECT_EQ(a.DirCount, 2);
    EXPECT_EQ(a.FileSize, 2000);
    EXPECT_EQ(p->SourceDirItem(p->FindSourceDir("A\\C"))->FileCount, 0);
    EXPECT_EQ(p->SourceDirItem(0)->FileCount, 1);
    // The root record is not among the three counted target folders, and an empty project reports
    // -1.
    EXPECT_EQ(p->FTargetDirCount, 3);
    EXPECT_EQ(Layout({}, {})->FTargetDirCount, -1);
}

TEST_F(TargetLayoutTest, ThousandthFolderWrapsToZero) {
    QStringList targets;
    for (int i = 0; i < 1000; ++i)
        targets << QStringLiteral("F%1\\t.mp3").arg(i, 4, 10, QLatin1Char('0'));
    const auto p = Layout({.levels = 1, .sequence = true}, targets);
    // Folder numbers have three digits, so after 999 the thousandth folder wraps to 000.
    EXPECT_EQ(p->FSourceList[998]->DerivePath, "999\\001.mp3");
    EXPECT_EQ(p->FSourceList[999]->DerivePath, "000\\001.mp3");
}

TEST_F(TargetLayoutTest, SizeOnDiskRoundsUpToTheAllocationUnit) {
    auto p = Layout({}, {"a.mp3", "b.mp3"});
    // With no unit, the plain sum is returned. With 4096, each 1000-byte file takes a whole unit:
    // 2 x 4096 = 8192. The 32K setting then wins over the argument: 2 x 32768 = 65536.
    EXPECT_EQ(p->SizeOnDisk(0), 2000);
    EXPECT_EQ(p->SizeOnDisk(4096), 8192);
    p->FAllocationSize = "32K";
    EXPECT_EQ(p->SizeOnDisk(4096), 65536);
}

TEST_F(TargetLayoutTest, NamesAreOrderedWithLettersFoldedToUpperCase) {
    // "_" lies between the upper- and lower-case letters: folded to upper case it sorts
    // after every letter, and "~" after "_".
    const auto p = Layout({.levels = 1, .sequence = true, .before = true},
                          {"Talks\\_intro.mp3", "Talks\\a~b.mp3", "Talks\\B2.mp3"});
    EXPECT_EQ(test::Finals(*p), QStringList({"001_Talks\\001_a~b.mp3", "001_Talks\\002_B2.mp3",
                                             "001_Talks\\003__intro.mp3"}));
}
