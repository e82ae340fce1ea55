// "talvocopy-cli voices" and "talvocopy-cli speak" run as real processes.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "cli/CliProcess.h"
#include "speech/WaveInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// Path places a name under the scoped folders; Speak prefixes the "speak" command.
class SpeechCommandsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folders_.Path(u'/' + name); }
    static test::CliRun Speak(const QStringList& arguments) {
        return test::RunCli(QStringList{"speak"} + arguments);
    }

    test::ScopedFolders folders_;
};

// The engine's data folder replaced by an empty one for the lifetime of the object.
class NoSpeechData {
public:
    // The earlier value of ESPEAK_DATA_PATH is saved first, then the variable points at root,
    // which holds an empty espeak-ng-data folder, so the CLI started later finds no voices.
    explicit NoSpeechData(const QString& root) : saved_(qgetenv("ESPEAK_DATA_PATH")) {
        QDir().mkpath(root + "/espeak-ng-data");
        qputenv("ESPEAK_DATA_PATH", root.toUtf8());
    }
    ~NoSpeechData() {
        // qgetenv returns a null array when the variable was unset, so the destructor unsets the
        // variable in that case and puts back the saved value otherwise. Copying is deleted so
        // that only one object restores the variable.
        saved_.isNull() ? qunsetenv("ESPEAK_DATA_PATH") : qputenv("ESPEAK_DATA_PATH", saved_);
    }
    NoSpeechData(const NoSpeechData&) = delete;
    NoSpeechData& operator=(const NoSpeechData&) = delete;

private:
    QByteArray saved_;
};

} // namespace

TEST_F(SpeechCommandsTest, VoicesAreListedWithTheirIndex) {
    const test::CliRun run = test::RunCli({"voices"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    // The first voice must be index 0, English (Great Britain). Indices must run from 0 with no
    // gaps, and exactly one line must be the German voice.
    EXPECT_EQ(lines.first(), "0\tEnglish (Great Britain)");
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::number(i) + '\t')) << lines[i].toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^\\d+\tGerman$")).size(), 1);
}

TEST_F(SpeechCommandsTest, SpeaksTextsAndTextFilesIntoWaveAndMp3Files) {
    const QString textFile = Path("intro.speak");
    WriteFile(textFile, "Welcome to the first book");
    const struct {
        QStringList arguments;
        QString out;
    } cases[] = {
        {{"Track 01 - Intro"}, Path("out/a.wav")},
        {{"--file", textFile}, Path("out/b.MP3")},
        {{"Guten Tag", "--voice", "german"}, Path("c.wav")},
    };
    for (const auto& c : cases) {
        const test::CliRun run = Speak(c.arguments + QStringList{"--out", c.out});
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        // Only a lower-case .wav is read directly; the .MP3 output is first decoded to a wave
        // file. Both checks then require more than half a second of sound whose peak is above
        // 1000, not silence.
        const test::WaveInfo info = c.out.endsWith(".wav")
                                        ? test::ReadWave(c.out)
                                        : test::DecodeMp3(c.out, Path("decoded.wav"));
        EXPECT_GT(info.Seconds(), 0.5) << name;
        EXPECT_GT(info.Peak(), 1000) << name;
    }
}

TEST_F(SpeechCommandsTest, UsageErrorsAndFailures) {
    // A plain file named blocker stands where the last case needs an output folder.
    WriteFile(Path("blocker"), "a file where a folder should be");
    const struct {
        QStringList arguments;
        int exitCode;
        const char* inErr;
    } cases[] = {
        {{"--out", Path("a.wav")}, 2, "either a TEXT or --file"},
        {{"Hello", "--file", Path("x.speak"), "--out", Path("a.wav")}, 2, "either a TEXT"},
        {{"Hello", "World", "--out", Path("a.wav")}, 2, "wrong number of arguments"},
        {{"Hello"}, 2, "--out"},
        {{"Hello", "--out", Path("a.ogg")}, 2, ".wav or .mp3"},
        {{"Hello", "--out", Path("a")}, 2, ".wav or .mp3"},
        {{"Hello", "--out", Path("a.wav"), "--voice", "No Such Voice"}, 2, "talvocopy-cli voices"},
        {{"--file", Path("missing.speak"), "--out", Path("a.wav")}, 2, "missing.speak"},
        {{"A1B2 C3D4", "--out", Path("a.wav")}, 1, "nothing to speak"},
        {{"Hello", "--out", Path("blocker/a.mp3")}, 1, "blocker"},
    };
    // Argument problems exit with 2; failures that only show up while speaking, or while writing
    // the output, exit with 1. Each case must name its reason on stderr.
    for (const auto& c : cases) {
        const test::CliRun run = Speak(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        EXPECT_TRUE(run.err.contains(c.inErr)) << name << ": " << run.err.toStdString();
    }
    // No refused case may leave its output file behind.
    EXPECT_FALSE(QFileInfo::exists(Path("a.wav")));
}

TEST_F(SpeechCommandsTest, WithoutEngineDataNothingIsSpokenAndTheReasonIsGiven) {
    // With only an empty engine data folder, voices exits with 1 and gives the reason, and speak
    // exits with 1 naming the espeak-ng-data folder without writing any output.
    NoSpeechData empty(Path("engine"));
    const test::CliRun voices = test::RunCli({"voices"});
    EXPECT_EQ(voices.exitCode, 1);
    EXPECT_TRUE(voices.err.contains("no text-to-speech voices")) << voices.err.toStdString();
    const test::CliRun speak = Speak({"Hello", "--out", Path("a.wav")});
    EXPECT_EQ(speak.exitCode, 1);
    EXPECT_TRUE(speak.err.contains("espeak-ng-data")) << speak.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("a.wav")));
}
