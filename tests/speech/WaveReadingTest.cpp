// Wave files read back as samples: those the program writes and the notification sounds
// that come with it; other formats are refused with the reason.
#include "speech/WaveReading.h"

#include "TestFiles.h"
#include "speech/WaveFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvo;

TEST(WaveReading, SamplesWrittenAreReadBack) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/tone.wav";
    // Both 16-bit extremes are included so that sign handling is checked in each direction.
    const std::vector<int16_t> written = {0, 1000, -1000, 32767, -32768};
    WaveFileWriter writer(path);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(written.data(), written.size()));
    // The samples are read back only after Commit, once the header can describe the data.
    ASSERT_TRUE(writer.Commit());
    QString error;
    EXPECT_EQ(ReadWaveSamples(path, &error), written) << error.toStdString();
}

TEST(WaveReading, TheNotificationSoundsArePlayable) {
    for (const char* name : {"buzz", "bling", "beep1", "beep2"}) {
        QString error;
        // The result can be tested as a value and, when present, holds the samples; each sound
        // ships with the sources.
        const auto samples = ReadWaveSamples(
            QStringLiteral(TALVO_SOURCE_DIR "/data/sounds/") + name + ".wav", &error);
        ASSERT_TRUE(samples) << name << ": " << error.toStdString();
        EXPECT_GT(samples->size(), 1000u) << name;
    }
}

TEST(WaveReading, OtherFilesAreRefusedWithTheReason) {
    QTemporaryDir dir;
    // A header for 4 data bytes; in the standard 44-byte layout, offset 22 holds the low byte of
    // the channel count.
    QByteArray stereo = WaveHeader(4);
    stereo[22] = 2; // two channels
    test::WriteFile(dir.path() + "/stereo.wav", stereo + QByteArray(4, 'x'));
    test::WriteFile(dir.path() + "/text.wav", "not a sound at all");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"/stereo.wav", "16-bit mono"},
        {"/text.wav", "not a wave file"},
        {"/missing.wav", "cannot read"},
    };
    for (const auto& c : cases) {
        QString error;
        // Each refusal returns no samples, and the error says why: wrong format, not a RIFF wave,
        // or unreadable.
        EXPECT_FALSE(ReadWaveSamples(dir.path() + c.file, &error)) << c.file;
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}
