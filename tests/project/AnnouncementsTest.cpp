/*
 * Checks the files a project scan adds beyond those it finds: announcements taken from a folder,
 * end signals after tracks and folders, and a player's automatic copy files. Scan loads a project
 * for the Custom player with four folder levels, followed by the test's own option lines. Make
 * writes placeholder audio files under the fixture's folder. Folder turns a name there into an
 * absolute path for option values. test::Targets lists the resulting target paths, in the order
 * the expectations read them.
 */
#include "ProjectFixture.h"

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class AnnouncementsTest : public test::ProjectFixture {
protected:
    // The option lines come after the defaults, so a test can add keys without repeating
    // TargetPlayer or MultiLevelFolders.
    std::unique_ptr<TTalvoProject> Scan(const QByteArray& options, const QByteArray& files) {
        return Load("TargetPlayer=Custom\nMultiLevelFolders=4\n" + options, files);
    }

    void Make(const QStringList& files) {
        for (const QString& file : files)
            WriteFile(folders_.Path("/" + file), "audio");
    }

    QByteArray Folder(const QString& name) const { return folders_.Path("/" + name).toUtf8(); }
};

} // namespace

TEST_F(AnnouncementsTest, FolderAnnouncementsTakeTheFilesInTurn) {
    Make({"ann/a.mp3", "ann/b.wav", "src/F1/t.mp3", "src/F2/t.mp3", "src/F3/t.mp3"});
    const auto p = Scan("FolderAnnouncements=1\nFolderAnnouncementsDir=" + Folder("ann"),
                        Folder("src") + " | =\n");
    EXPECT_EQ(test::Targets(*p), QStringList({"F1\\!F1~a.mp3", "F1\\t.mp3", "F2\\!F2~a.wav",
                                              "F2\\t.mp3", "F3\\!F3~a.mp3", "F3\\t.mp3"}));
    EXPECT_TRUE(p->FSourceList[0]->Injected);
    EXPECT_EQ(p->FSourceList[0]->SourcePath, folders_.Path("/ann/a.mp3"));
    EXPECT_TRUE(p->FChangeResultList.join('\n').contains("F2\\b.wav"));
}

// Each track is followed by a "<track>.zz~.mp3" copy of the track-end signal. Each folder ends
// with "zz~<signal>". The folder signal is given as the pattern g*.mp3, which here resolves to
// gong.mp3.
TEST_F(AnnouncementsTest, EndSignalsFollowTracksAndFolders) {
    Make({"sig/ding.mp3", "sig/gong.mp3", "src/A/05.mp3", "src/A/06.mp3", "src/B/01.mp3"});
    const auto p = Scan("TrackEndSignals=1\nTrackEndSignalFile=" + Folder("sig/ding.mp3") +
                            "\nFolderEndSignals=1\nFolderEndSignalFile=" + Folder("sig/g*.mp3"),
                        Folder("src") + " | =\n");
    EXPECT_EQ(test::Targets(*p),
              QStringList({"A\\05.mp3", "A\\05.zz~.mp3", "A\\06.mp3", "A\\06.zz~.mp3",
                           "A\\zz~gong.mp3", "B\\01.mp3", "B\\01.zz~.mp3", "B\\zz~gong.mp3"}));
}

// Source entries alternate announcement and track. Index 2 is A's second announcement, taken from
// ta/2.mp3. Index 4 is B's first, which starts again from ta/1.mp3 and does not continue from
// ta/1.
TEST_F(AnnouncementsTest, TrackAnnouncementsRestartInEveryFolder) {
    Make({"ta/1.mp3", "ta/2.mp3", "src/A/b.mp3", "src/A/c.mp3", "src/B/d.mp3"});
    const auto p = Scan("TrackAnnouncements=1\nTrackAnnouncementsDir=" + Folder("ta"),
                        Folder("src") + " | =\n");
    EXPECT_EQ(test::Targets(*p), QStringList({"A\\a~a.mp3", "A\\b.mp3", "A\\b~a.mp3", "A\\c.mp3",
                                              "B\\c~a.mp3", "B\\d.mp3"}));
    EXPECT_EQ(p->FSourceList[2]->SourcePath, folders_.Path("/ta/2.mp3"));
    EXPECT_EQ(p->FSourceList[4]->SourcePath, folders_.Path("/ta/1.mp3"));
}

// An announcement folder or signal file that does not exist adds no entries and writes nothing to
// the change report.
TEST_F(AnnouncementsTest, MissingAnnouncementFoldersAddNothing) {
    Make({"src/A/a.mp3"});
    const auto p = Scan("FolderAnnouncements=1\nFolderAnnouncementsDir=" + Folder("none") +
                            "\nTrackEndSignals=1\nTrackEndSignalFile=" + Folder("none/x.mp3"),
                        Folder("src") + " | =\n");
    EXPECT_EQ(test::Targets(*p), QStringList({"A\\a.mp3"}));
    EXPECT_TRUE(p->FChangeResultList.isEmpty());
}

// Each AutoCopy value is "<source>|<target>", and {{ProgFiles}} expands to the program folder. An
// existing source is injected once, at its exact target. A missing source, or a target that climbs
// out with "..", is only reported. That leaves just the copy and a.mp3.
TEST_F(AnnouncementsTest, AutomaticCopyFilesKeepTheirPathAndAreNotAddedTwice) {
    Make({"ProgFiles/Boot/x.bin", "src/A/a.mp3", "src2/x.bin"});
    LoadProfiles(test::kProjectProfiles +
                 "[Booter]\nTitle=Booter\nMultiLevelFolders=1\nSequenceFileNames=1\n"
                 "AutoCopy1={{ProgFiles}}/Boot/x.bin|x.bin\n"
                 "AutoCopy2={{ProgFiles}}/Boot/missing.bin|Boot\\missing.bin\n"
                 "AutoCopy3={{ProgFiles}}/Boot/x.bin|..\\escape.bin\n");
    const auto p = Load("TargetPlayer=Booter", Folder("src") + " | =\n");
    ASSERT_EQ(p->FSourceList.size(), 2u);
    const TSourceRec& copy = *p->FSourceList[0];
    EXPECT_EQ(copy.TargetPath, "x.bin");
    EXPECT_EQ(copy.DerivePath, "x.bin");
    EXPECT_TRUE(copy.ExactTarget);
    EXPECT_TRUE(copy.Injected);
    EXPECT_EQ(copy.SourcePath, folders_.ProgFiles() + "/Boot/x.bin");
    const QString report = p->FChangeResultList.join('\n');
    EXPECT_TRUE(report.contains("missing.bin")) << report.toStdString();
    EXPECT_TRUE(report.contains("outside the destination")) << report.toStdString();

    // A found file at the same path is laid out unchanged and nothing is added again.
    const auto found = Load("TargetPlayer=Booter", Folder("src2") + " | =\n");
    ASSERT_EQ(found->FSourceList.size(), 1u);
    EXPECT_TRUE(found->FSourceList[0]->ExactTarget);
    EXPECT_FALSE(found->FSourceList[0]->Injected);
    EXPECT_EQ(found->FSourceList[0]->DerivePath, "x.bin");
}
