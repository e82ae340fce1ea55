// Spoken entries in the target list, made by the real speech engine.
#include "ProjectFixture.h"
#include "support/FileNameBytes.h"

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class SpeechEntriesTest : public test::ProjectFixture {
protected:
    // Loads a project titled Talks that maps the whole source folder to the target root, with the
    // test's options appended.
    std::unique_ptr<TTalvoProject> Scan(const QByteArray& options) {
        return Load("ProjectTitle=Talks\nTargetPlayer=Custom\nMultiLevelFolders=4\n" + options,
                    folders_.Path("/src").toUtf8() + " | =\n");
    }

    void Make(const QStringList& files) {
        for (const QString& file : files)
            WriteFile(folders_.Path("/src/" + file), "audio");
    }
};

} // namespace

TEST_F(SpeechEntriesTest, TrackNamesAreSpokenJustBeforeTheirTracks) {
    Make({"Talks/01 Intro.mp3", "Talks/02 Main.mp3"});
    const auto p = Scan("SpeakTracksByName=1");
    // The expected names lower the last letter by one (Intro to Intrn, Main to Maim) and add ~n,
    // which puts each spoken name just before its track.
    EXPECT_EQ(test::Targets(*p), QStringList({"Talks\\01 Intrn~n.mp3", "Talks\\01 Intro.mp3",
                                              "Talks\\02 Maim~n.mp3", "Talks\\02 Main.mp3"}));
    const TSourceRec& spoken = *p->FSourceList[0];
    EXPECT_TRUE(spoken.Injected);
    EXPECT_GT(spoken.FileSize, 1000);
    EXPECT_TRUE(QFileInfo::exists(spoken.SourcePath));
    // The spoken file is real audio written below the program data temp folder, not beside the
    // sources.
    EXPECT_TRUE(spoken.SourcePath.startsWith(folders_.ProgData() + "/temp/Talks/"));
}

TEST_F(SpeechEntriesTest, EveryParentFolderIsSpokenOnce) {
    Make({"A/B/1.mp3", "A/C/2.mp3"});
    // SpeechFileType=1 gives .wav files. The ! prefix puts each folder's spoken name before its
    // contents, and A is spoken once although it has two subfolders.
    const auto p = Scan("SpeakFoldersByName=1\nSpeakAllFoldersByName=1\nSpeechFileType=1");
    EXPECT_EQ(test::Targets(*p), QStringList({"A\\!A~n.wav", "A\\B\\!B~n.wav", "A\\B\\1.mp3",
                                              "A\\C\\!C~n.wav", "A\\C\\2.mp3"}));
}

TEST_F(SpeechEntriesTest, SpeechTextsOfFoldersAndFiles) {
    Make({"Book/ch1.mp3"});
    WriteFile(folders_.Path("/src/Book/$.speak"), "The first book");
    const auto p = Scan("SpeakFoldersFromText=1");
    // The folder's $.speak text yields a ~t entry at the top, and the text file itself becomes the
    // spoken entry $.mp3.
    EXPECT_EQ(test::Targets(*p),
              QStringList({"Book\\!Book~t.mp3", "Book\\$.mp3", "Book\\ch1.mp3"}));
}

TEST_F(SpeechEntriesTest, ProjectTitleGoesToTheTopOrTheFirstFolder) {
    Make({"A/B/1.mp3"});
    EXPECT_EQ(test::Targets(*Scan("SpeakProjectTitle=1\nSpeakProjectTitleAtTop=1")).first(),
              "A\\!!title.mp3");
    // The !! prefix sorts the title first. With AtTop off, the title moves down from A into A\B.
    EXPECT_EQ(test::Targets(*Scan("SpeakProjectTitle=1\nSpeakProjectTitleAtTop=0")).first(),
              "A\\B\\!!title.mp3");
}

TEST_F(SpeechEntriesTest, NoTitleWhenEverythingIsInTheRoot) {
    Make({"1.mp3"});
    EXPECT_EQ(test::Targets(*Scan("SpeakProjectTitle=1")), QStringList({"1.mp3"}));
}

TEST_F(SpeechEntriesTest, NamesAndTextsInLatin1AreSpokenAsTheTargetNamesThem) {
    // The folder and file names are written as raw Latin-1 bytes. The expected targets show them
    // read as é and è and spoken under those names.
    const QByteArray folder = EncodeFileName(folders_.Path("/src")) + "/Caf\xe9/";
    ASSERT_TRUE(test::WriteFileBytes(folder + "Cr\xe8me.mp3", "audio"));
    const auto byName = Scan("SpeakTracksByName=1");
    EXPECT_EQ(test::Targets(*byName), QStringList({"Café\\Crèmd~n.mp3", "Café\\Crème.mp3"}));
    EXPECT_GT(byName->FSourceList[0]->FileSize, 1000);

    ASSERT_TRUE(test::WriteFileBytes(folder + "$.speak", "Songs of the house"));
    const auto fromText = Scan("SpeakFoldersFromText=1");
    EXPECT_EQ(test::Targets(*fromText),
              QStringList({"Café\\!Café~t.mp3", "Café\\$.mp3", "Café\\Crème.mp3"}))
        << fromText->FChangeResultList.join('\n').toStdString();
    EXPECT_TRUE(fromText->FSourceReadFailures.empty());
}
