#pragma once
// Speech tests: their own folders, the engine's default voice selected, and file times set
// by hand, so the cache rule is checked by the times it compares and never by waiting.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "speech/Speech.h"
#include "speech/WaveInfo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <utility>

namespace talvo::test {

// Both kinds of announcement file, for tests that hold for each.
using MakeSpeechFile = bool (*)(const QString&, const QString&, bool, const QDateTime&, QString*);
inline bool MakeWav(const QString& speech, const QString& file, bool isFile,
                    const QDateTime& voiceChange, QString* error) {
    return MakeWavFromText(speech, file, isFile, voiceChange, error);
}
inline bool MakeMp3(const QString& speech, const QString& file, bool isFile,
                    const QDateTime& voiceChange, QString* error) {
    return MakeMp3FromText(speech, file, isFile, voiceChange, error);
}
inline constexpr std::pair<const char*, MakeSpeechFile> kSpeechFileKinds[] = {{"wav", MakeWav},
                                                                               {"mp3", MakeMp3}};

inline QDateTime At(int year) {
    return QDateTime(QDate(year, 1, 1), QTime(12, 0));
}

inline void SetFileTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

inline QDateTime FileTime(const QString& path) {
    return QFileInfo(path).lastModified();
}

class SpeechFixture : public ::testing::Test {
protected:
    void SetUp() override { SetVoiceIndex(0); }
    void TearDown() override { SetVoiceIndex(0); }

    QString Path(const QString& name) const { return folders_.Path(u'/' + name); }
    QString WriteText(const QString& name, const QByteArray& content) {
        WriteFile(Path(name), content);
        return Path(name);
    }
    // How long a wave file made now plays. The engine varies its output a little from one
    // time to the next, so tests compare durations, never samples.
    double SpokenSeconds(const QString& speech, bool speechIsFile = false) {
        const QString wav = Path(QStringLiteral("spoken-%1.wav").arg(++made_));
        QString error;
        EXPECT_TRUE(MakeWavFromText(speech, wav, speechIsFile, QDateTime(), &error))
            << error.toStdString();
        return ReadWave(wav).Seconds();
    }

    ScopedFolders folders_;
    int made_ = 0;
};

} // namespace talvo::test
