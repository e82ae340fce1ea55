// Announcement files made by the real speech engine and the real MP3 encoder, checked by
// reading the wave header and by decoding the MP3 with a real decoder.
#include "speech/SpeechFixture.h"

#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::test;

namespace {

class SpeechFilesTest : public SpeechFixture {};

} // namespace

TEST_F(SpeechFilesTest, WaveFileIs22kHz16BitMonoSpeech) {
    const QString wav = Path("Talks/01 Intro.wav"); // the folder is made as well
    QString error;
    ASSERT_TRUE(MakeWavFromText("Track 01 - Intro", wav, false, QDateTime(), &error))
        << error.toStdString();
    const WaveInfo info = ReadWave(wav);
    EXPECT_TRUE(info.riff);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.channels, 1);
    EXPECT_GT(info.Seconds(), 0.5);
    EXPECT_LT(info.Seconds(), 5.0);
    EXPECT_GT(info.Peak(), 1000) << "silence instead of speech";
    EXPECT_EQ(QFileInfo(wav).size(), 44 + qint64(info.samples.size()) * 2);
}

TEST_F(SpeechFilesTest, Mp3DecodesToTheDurationOfTheWave) {
    const QString text = "Chapter 3, in which the travellers reach the sea";
    const QString wav = Path("a.wav"), mp3 = Path("a.mp3");
    QString error;
    ASSERT_TRUE(MakeWavFromText(text, wav, false, QDateTime(), &error)) << error.toStdString();
    ASSERT_TRUE(MakeMp3FromText(text, mp3, false, QDateTime(), &error)) << error.toStdString();
    const WaveInfo spoken = ReadWave(wav);
    const WaveInfo decoded = DecodeMp3(mp3, Path("decoded.wav"));
    ASSERT_TRUE(decoded.riff) << "mpg123 could not decode the file";
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_NEAR(decoded.Seconds(), spoken.Seconds(), spoken.Seconds() * 0.15);
    EXPECT_GT(decoded.Peak(), 1000);
    EXPECT_LT(QFileInfo(mp3).size(), QFileInfo(wav).size() / 4) << "not the low VBR setting";
}

TEST_F(SpeechFilesTest, TextIsSpokenInItsSpeakableFormAndTextFilesAsWritten) {
    const double fromText = SpokenSeconds("Track 01 - Intro");
    EXPECT_NEAR(SpokenSeconds(WriteText("same.speak", "Track 1 Intro"), true), fromText,
                fromText * 0.02);
    // The code stays in a text file, so it takes longer to say.
    EXPECT_GT(SpokenSeconds(WriteText("code.speak", "Track 1 Intro A3B7"), true), fromText + 0.3);
}

TEST_F(SpeechFilesTest, TheSelectedVoiceSpeaks) {
    const double english = SpokenSeconds("Hello");
    // The Japanese voice spells out Latin letters.
    SetVoiceName("Japanese");
    ASSERT_EQ(VoiceName(), "Japanese");
    EXPECT_GT(SpokenSeconds("Hello"), english * 1.5);
}

// The editor's scan speaks on a thread of its own while the Test Voice button may speak on
// the event-loop thread: each speaks with the voice it names, one after the other in the
// engine, whatever the selection.
TEST_F(SpeechFilesTest, ThreadsSpeakWithTheVoicesTheyName) {
    const QByteArray japanese = VoiceIdentifierOf("jAPANESE");
    ASSERT_FALSE(japanese.isEmpty());
    SetVoiceName("German");
    struct Spoken {
        QByteArray voice;
        QString file;
        bool made = false;
        QString error;
    } spoken[] = {{QByteArray(), Path("default.wav"), false, QString()},
                  {japanese, Path("japanese.wav"), false, QString()}};
    std::vector<std::thread> threads;
    for (Spoken& s : spoken)
        threads.emplace_back([&s] {
            s.made = MakeWavFromText("Hello", s.file, false, QDateTime(), &s.error, nullptr,
                                     nullptr, s.voice);
        });
    const double selected = SpokenSeconds("Hello");
    for (std::thread& thread : threads)
        thread.join();
    for (const Spoken& s : spoken)
        ASSERT_TRUE(s.made) << s.error.toStdString();
    const double english = ReadWave(spoken[0].file).Seconds();
    EXPECT_GT(ReadWave(spoken[1].file).Seconds(), english * 1.5) << "the Japanese voice spells";
    EXPECT_GT(selected, 0.0);
    EXPECT_EQ(VoiceName(), "German") << "the selection stays the operator's";
}
