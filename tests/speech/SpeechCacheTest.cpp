// Announcement files are made only when missing or out of date, judged by file times.
#include "speech/SpeechCacheFacts.h"
#include "speech/SpeechFixture.h"

using namespace talvo;
using namespace talvo::test;

namespace {

class SpeechCacheTest : public SpeechFixture {};

// The time every cached file is stamped with; the cases put voice changes and text files before
// it, at it and after it, and a time equal to it counts as up to date.
const QDateTime kMade = At(2020);

} // namespace

TEST_F(SpeechCacheTest, MadeWhenMissingAndNotAgainWhileUpToDate) {
    // Each case runs once for the wave maker and once for the MP3 maker, with the same cache rule
    // expected of both.
    for (const auto& [kind, make] : kSpeechFileKinds) {
        const QString out = Path(QString("title.") + kind);
        QString error;
        ASSERT_TRUE(make("Project title", out, false, At(2019), &error)) << error.toStdString();
        const QByteArray first = ReadFile(out);
        ASSERT_FALSE(first.isEmpty());
        // The first call wrote the file now, after the 2019 voice change; restamping it with kMade
        // keeps it newer, and any rewrite would move its time away from kMade.
        SetFileTime(out, kMade);
        // The text differs but the path does not: the cache judges by times alone, so the old file
        // stays and the call still reports success.
        EXPECT_TRUE(make("Another title", out, false, At(2019), &error)) << kind;
        EXPECT_EQ(FileTime(out), kMade) << kind;
        EXPECT_EQ(ReadFile(out), first) << kind;
    }
}

TEST_F(SpeechCacheTest, MadeAgainWhenOlderThanTheVoiceChangeOrTheTextFile) {
    const struct {
        const char* name;
        QDateTime voiceChange;
        QDateTime textFileTime; // invalid: the speech is a text, not a file
        bool madeAgain;
    } cases[] = {
        {"voice changed before", At(2019), {}, false},
        {"voice changed at the same time", kMade, {}, false},
        {"voice changed after", At(2021), {}, true},
        {"no voice change time", {}, {}, false},
        {"text file older", At(2019), At(2019), false},
        {"text file as old", At(2019), kMade, false},
        {"text file newer", At(2019), At(2021), true},
        {"text file older, voice changed after", At(2021), At(2019), true},
    };
    // One text file serves every case; only its time is changed before each case.
    const QString textFile = WriteText("intro.speak", "The introduction");
    for (const auto& [kind, make] : kSpeechFileKinds)
        for (const auto& c : cases) {
            const QString out = Path(QString("intro.") + kind);
            // Each case starts from the same cached file, whatever the case before it wrote.
            WriteFile(out, "cached");
            SetFileTime(out, kMade);
            // An invalid textFileTime marks a spoken text; a valid one makes the speech the path
            // of the text file, stamped with that time.
            const bool isFile = c.textFileTime.isValid();
            if (isFile)
                SetFileTime(textFile, c.textFileTime);
            QString error;
            // For example, "text file older, voice changed after" gives a text file from 2019 but
            // a voice change in 2021, and the 2021 change is enough to make the file again.
            EXPECT_TRUE(make(isFile ? textFile : "Intro", out, isFile, c.voiceChange, &error))
                << kind << ", " << c.name << ": " << error.toStdString();
            EXPECT_EQ(ReadFile(out) != "cached", c.madeAgain) << kind << ", " << c.name;
            // Content and time must change together: a rewrite that kept the time, or a touch that
            // kept the content, fails one of the checks.
            EXPECT_EQ(FileTime(out) != kMade, c.madeAgain) << kind << ", " << c.name;
        }
}

// A rescan judges its announcements by what the cache folder held when it began: the
// same judgement as a look at each file, and a file made since is looked at on disk.
TEST_F(SpeechCacheTest, FactsReadAtTheStartJudgeLikeALookAtEachFile) {
    const QString kept = Path("Album/kept.wav");
    const QString stale = Path("Album/Disc 2/stale.wav");
    for (const QString& file : {kept, stale}) {
        WriteFile(file, "cached");
        SetFileTime(file, kMade);
    }
    // The facts cover the fixture's whole folder, so they also cover the nested "Disc 2" folder.
    SpeechCacheFacts cache(Path(QString()));
    ASSERT_TRUE(cache.Of(kept)); // read now
    SetFileTime(kept, At(2018)); // not looked at again
    const QString later = Path("Album/later.wav");
    WriteFile(later, "made since");
    SetFileTime(later, kMade);

    QString error;
    FileFacts made;
    // On disk, kept is now from 2018, older than the 2019 voice change, but the facts read earlier
    // still hold kMade, so it is judged up to date and left alone; made reports its 6 bytes and
    // kMade from those facts.
    ASSERT_TRUE(MakeWavFromText("Kept", kept, false, At(2019), &error, &made, &cache));
    EXPECT_EQ(ReadFile(kept), "cached");
    EXPECT_EQ(made.size, 6);
    EXPECT_EQ(made.time, kMade);
    // later was not there when the facts were read, so it is looked at on disk, and its 10 bytes
    // of "made since" are reported.
    ASSERT_TRUE(MakeWavFromText("Later", later, false, At(2019), &error, &made, &cache));
    EXPECT_EQ(ReadFile(later), "made since");
    EXPECT_EQ(made.size, 10);
    // A 2021 voice change is after kMade, so stale is spoken again, and made reports the size of
    // the new file.
    ASSERT_TRUE(MakeWavFromText("Stale", stale, false, At(2021), &error, &made, &cache))
        << error.toStdString();
    EXPECT_NE(ReadFile(stale), "cached");
    EXPECT_EQ(made.size, QFileInfo(stale).size());
}
