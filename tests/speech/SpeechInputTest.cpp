// Bad input and bad places: a clear reason and no file, never a half-written one.
#include "speech/SpeechFixture.h"
#include "speech/SpeechText.h"

#include <QDir>
#include <QStringEncoder>
#include <thread>

using namespace talvo;
using namespace talvo::test;

namespace {

class SpeechInputTest : public SpeechFixture {
protected:
    // Hidden and system entries are listed too, so a leftover file with a leading dot would still
    // be seen.
    static QStringList FilesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

} // namespace

TEST_F(SpeechInputTest, NothingToSpeakIsAnErrorAndMakesNoFile) {
    // A folder with a text file's name, for the "is not a text file" case.
    QDir().mkpath(Path("folder.speak"));
    const struct {
        const char* name;
        QString speech;
        bool isFile;
        const char* reason;
    } cases[] = {
        {"empty text", "", false, "empty"},
        {"blank text", " \t ", false, "empty"},
        {"only codes", "A1B2 C3D4 2024.mp3", false, "nothing to speak"},
        {"only separators", "-- __ ~~", false, "nothing to speak"},
        {"missing text file", Path("missing.speak"), true, "does not exist"},
        {"folder as text file", Path("folder.speak"), true, "is not a text file"},
        {"device as text file", "/dev/zero", true, "is not a text file"},
        {"empty text file", WriteText("empty.speak", ""), true, "empty"},
        {"blank text file", WriteText("blank.speak", "\xef\xbb\xbf \r\n\t"), true, "empty"},
    };
    for (const auto& [kind, make] : kSpeechFileKinds)
        for (const auto& c : cases) {
            // Every case writes to the same path in a folder that is never made, and each case
            // must leave that path absent.
            const QString out = Path(QStringLiteral("out/file.") + kind);
            QString error;
            EXPECT_FALSE(make(c.speech, out, c.isFile, QDateTime(), &error)) << c.name;
            // The reason is matched as a substring of the error, so the rest of the message may
            // name the path.
            EXPECT_TRUE(error.contains(c.reason)) << c.name << ": " << error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
        }
}

TEST_F(SpeechInputTest, APlaceThatCannotBeWrittenIsAnError) {
    // A regular file that stands where a folder would have to be made for the first output path.
    const QString blocker = WriteText("blocker", "a file where a folder should be");
    for (const auto& [kind, make] : kSpeechFileKinds) {
        const QString folderInTheWay = Path(QString("taken.") + kind);
        // Here a folder takes the output path itself, so the file cannot be written there.
        QDir().mkpath(folderInTheWay);
        const struct {
            QString out;
            QString reason;
        } cases[] = {
            {blocker + "/sub/intro." + kind, blocker},
            {folderInTheWay, folderInTheWay},
        };
        for (const auto& c : cases) {
            QString error;
            EXPECT_FALSE(make("Intro", c.out, false, QDateTime(), &error)) << c.out.toStdString();
            // Each error names the path that is in the way: the blocking file, or the folder at
            // the output path.
            EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        }
    }
}

TEST_F(SpeechInputTest, AFailedWriteLeavesNoPartAndKeepsTheOldFile) {
    // The text is long enough to produce more audio than the 4000-byte limit allows.
    const QString text = "A long announcement, so that the file grows past the limit of the disk";
    for (const auto& [kind, make] : kSpeechFileKinds) {
        const QString folder = Path(QString("full-") + kind);
        const QString out = folder + "/intro." + kind;
        WriteFile(out, "old contents");
        SetFileTime(out, At(2020));
        QString error;
        {
            // The limit lasts only for this block, so the checks that follow read and list the
            // folder without it.
            FileSizeLimit full(4000);
            EXPECT_FALSE(make(text, out, false, At(2021), &error)) << kind;
        }
        EXPECT_FALSE(error.isEmpty()) << kind;
        EXPECT_EQ(ReadFile(out), "old contents") << kind;
        // Only the old file is left in the folder: no temporary or partial file sits beside it.
        EXPECT_EQ(FilesIn(folder), QStringList{QString("intro.") + kind}) << kind;
    }
}

TEST_F(SpeechInputTest, HugeTextFilesAreCutToTheirFirst64KiBAtAWordEnd) {
    QByteArray content;
    // About 200 KiB of "word0 word1 …", far more than the cut keeps.
    for (int i = 0; content.size() < 200 * 1024; ++i)
        content += "word" + QByteArray::number(i) + " ";
    // A three-byte character across the cut must not turn the file into Latin-1.
    content.insert(kMaxSpeechFileBytes - 1, "\xe2\x82\xac");
    const QString file = WriteText("huge.speak", content);
    QString text;
    ASSERT_TRUE(SpeechTextFor(file, true, text, nullptr));
    // The limit counts UTF-8 bytes, not UTF-16 units.
    EXPECT_LE(text.toUtf8().size(), kMaxSpeechFileBytes);
    // The text is almost all ASCII, so its length in units is close to its length in bytes; being
    // within 100 of the limit shows the cut is near it and not far short.
    EXPECT_GT(text.size(), kMaxSpeechFileBytes - 100);
    EXPECT_TRUE(text.startsWith("word0 word1 "));
    // The original content goes on with a space right after the kept text, so the cut fell at a
    // word end.
    EXPECT_TRUE(QString::fromUtf8(content).startsWith(text + u' ')) << "cut inside a word";
    // Read as Latin-1, the euro sign's first byte would show up as the character 0xE2.
    EXPECT_FALSE(text.contains(QChar(0xe2))) << "read as Latin-1";
}

TEST_F(SpeechInputTest, TextFileEncodings) {
    const QString expected = QString::fromUtf8("Caf\xc3\xa9 cr\xc3\xa8me");
    // A UTF-16 encoding of the expected text with its byte order mark written first.
    const auto utf16 = [&](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringEncoder::Flag::WriteBom)(expected));
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", expected.toUtf8()},
        {"UTF-8 with byte order mark", "\xef\xbb\xbf" + expected.toUtf8()},
        {"UTF-16LE with byte order mark", utf16(QStringConverter::Utf16LE)},
        {"UTF-16BE with byte order mark", utf16(QStringConverter::Utf16BE)},
        {"not UTF-8: read as Latin-1", expected.toLatin1()},
    };
    for (const auto& c : cases) {
        QString text;
        // Each case overwrites the same file, and the reader must detect the encoding from the
        // bytes alone.
        EXPECT_TRUE(SpeechTextFor(WriteText("text.speak", c.bytes), true, text, nullptr));
        EXPECT_EQ(text, expected) << c.name;
    }
}

TEST_F(SpeechInputTest, OnlyTheEventLoopThreadSpeaks) {
    const QString out = Path("thread.wav");
    // Starts true, so the check passes only if the call on the other thread returns false.
    bool made = true;
    QString error;
    std::thread([&] { made = MakeWavFromText("Intro", out, false, QDateTime(), &error); }).join();
    EXPECT_FALSE(made);
    EXPECT_TRUE(error.contains("thread")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}
