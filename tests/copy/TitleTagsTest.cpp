// Clearing song titles in real MP3 files: a short tone encoded with the program's own MP3
// writer, tagged with TagLib, then read back with TagLib and compared byte by byte.
#include "copy/TitleTags.h"
#include "TestFiles.h"
#include "speech/Mp3Encoder.h"
#include "speech/SpeechEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <vector>

using namespace talvo;
using TagLib::MPEG::File;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// An ID3v1 tag is a fixed block of this many bytes at the very end of the file that starts with
// "TAG"; Id3v1Bytes relies on that fixed length.
constexpr int kId3v1Bytes = 128;

// The defaulted == compares all three fields, so one EXPECT_EQ checks the whole tag; an empty
// title is what a cleared tag holds.
struct TagText {
    QString title;
    QString artist;
    QString album;
    bool operator==(const TagText&) const = default;
};

// An empty optional means the file has no tag of that kind. v2Version 0 means no ID3v2 tag; when
// writing, WriteTags turns 0 into 4.
struct FileTags {
    std::optional<TagText> v1;
    std::optional<TagText> v2;
    int v2Version = 0;
};

// The text goes through UTF-8 on both sides, so characters outside Latin-1 survive the round trip
// through TagLib.
TagLib::String ToTagLib(const QString& text) {
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

// to8Bit(true) asks TagLib for UTF-8, which matches the QString::fromStdString decoding here.
QString FromTagLib(const TagLib::String& text) {
    return QString::fromStdString(text.to8Bit(true));
}

void Fill(TagLib::Tag* tag, const TagText& text) {
    tag->setTitle(ToTagLib(text.title));
    tag->setArtist(ToTagLib(text.artist));
    tag->setAlbum(ToTagLib(text.album));
}

TagText TextOf(const TagLib::Tag* tag) {
    return {FromTagLib(tag->title()), FromTagLib(tag->artist()), FromTagLib(tag->album())};
}

// Only the tags that FileTags holds are created and named in the save mask. StripNone leaves any
// other tag in place, and DoNotDuplicate keeps TagLib from copying one tag's text into the other
// kind.
void WriteTags(const QString& path, const FileTags& tags) {
    File file(QFile::encodeName(path).constData(), false);
    int types = File::NoTags;
    if (tags.v1) {
        Fill(file.ID3v1Tag(true), *tags.v1);
        types |= File::ID3v1;
    }
    if (tags.v2) {
        Fill(file.ID3v2Tag(true), *tags.v2);
        types |= File::ID3v2;
    }
    // If no ID3v2 tag is written, the version has no effect. For example, {kTitled, nullopt, 0}
    // yields a file with only an ID3v1 tag.
    const auto version = TagLib::ID3v2::Version(tags.v2Version ? tags.v2Version : 4);
    ASSERT_TRUE(file.save(types, File::StripNone, version, File::DoNotDuplicate));
}

// An absent tag leaves its optional empty and v2Version at 0, so the tags read back can be
// compared with the tags written, field by field.
FileTags ReadTags(const QString& path) {
    File file(QFile::encodeName(path).constData(), false);
    FileTags tags;
    if (file.hasID3v1Tag())
        tags.v1 = TextOf(file.ID3v1Tag());
    if (file.hasID3v2Tag()) {
        tags.v2 = TextOf(file.ID3v2Tag());
        tags.v2Version = int(file.ID3v2Tag()->header()->majorVersion());
    }
    return tags;
}

// One second of a tone as an MP3 file without tags, made once.
const QByteArray& ToneMp3() {
    // Built once, on the first call, as kSpeechSampleRate samples (one second) of a 440 Hz sine at
    // amplitude 8000. If the writer fails, the result is empty, and SetUp stops every test on
    // that.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath("tone.mp3");
        std::vector<int16_t> samples(kSpeechSampleRate);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / kSpeechSampleRate));
        Mp3FileWriter writer(path);
        const bool made =
            writer.Open() && writer.Write(samples.data(), samples.size()) && writer.Commit();
        return made ? ReadFile(path) : QByteArray();
    }();
    return bytes;
}

// The leading ID3v2 tag, header, padding and footer included; empty without one.
QByteArray Id3v2Bytes(const QByteArray& file) {
    // An ID3v2 header is 10 bytes. Bytes 6 to 9 hold the tag size in 7 bits each, and that size
    // leaves out the header and footer. For example, size bytes 00 00 02 01 give 2·128 + 1 = 257,
    // so the tag takes 267 bytes.
    if (!file.startsWith("ID3") || file.size() < 10)
        return QByteArray();
    qsizetype size = 10;
    for (int i = 6; i < 10; ++i)
        size = size + (qsizetype(file[i] & 0x7f) << (7 * (9 - i)));
    // Flag bit 0x10 in byte 5 marks a 10-byte footer after the tag, which belongs to the tag too.
    const bool footer = file[5] & 0x10;
    return file.left(size + (footer ? 10 : 0));
}

QByteArray Id3v1Bytes(const QByteArray& file) {
    const QByteArray last = file.right(kId3v1Bytes);
    return last.startsWith("TAG") ? last : QByteArray();
}

// Removes a leading ID3v2 tag (padding included) and a trailing ID3v1 tag, leaving only the MPEG
// frames. The tests compare these with the untagged tone.
QByteArray AudioBytes(const QByteArray& file) {
    const qsizetype start = Id3v2Bytes(file).size();
    return file.mid(start, file.size() - start - Id3v1Bytes(file).size());
}

// A fixed time far in the past, so any rewrite of the file shows up as a new modification time.
void SetOldModificationTime(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000),
                                 QFileDevice::FileModificationTime));
}

class TitleTagsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(ToneMp3().isEmpty()) << "the MP3 writer failed"; }

    // A tagged MP3 file with an old modification time, so that a rewrite would show.
    QString TaggedFile(const QString& name, const FileTags& tags) {
        // The modification time is set last because writing the tone and the tags both change it.
        const QString path = dir_.filePath(name);
        WriteFile(path, ToneMp3());
        WriteTags(path, tags);
        SetOldModificationTime(path);
        return path;
    }

    QTemporaryDir dir_;
};

// The two differ only in the title, so a kTitled tag whose title has been cleared must compare
// equal to kUntitled.
const TagText kTitled{"Chapter One", "Reader", "The Book"};
const TagText kUntitled{"", "Reader", "The Book"};

struct ClearCase {
    const char* name;
    FileTags tags;
};

// The cases cover both tags, ID3v2 only and ID3v1 only, and a file where one tag is already
// untitled. The names also become file names, so the .MP3 and .Mp3 spellings check that the
// extension is matched without regard to case.
const ClearCase kClearCases[] = {
    {"both titled, ID3v2.3.mp3", {kTitled, kTitled, 3}},
    {"ID3v2.4 only.MP3", {std::nullopt, kTitled, 4}},
    {"ID3v1 only.Mp3", {kTitled, std::nullopt, 0}},
    {"ID3v1 untitled.mp3", {kUntitled, kTitled, 3}},
    {"ID3v2 untitled.mp3", {kTitled, kUntitled, 4}},
};

TEST_F(TitleTagsTest, TitlesAreClearedAndEverythingElseKept) {
    for (const ClearCase& c : kClearCases) {
        SCOPED_TRACE(c.name);
        const QString path = TaggedFile(c.name, c.tags);
        const QByteArray before = ReadFile(path);

        ClearTitleTags(path);

        const FileTags after = ReadTags(path);
        EXPECT_EQ(after.v1.has_value(), c.tags.v1.has_value()) << "no tag added or removed";
        EXPECT_EQ(after.v2.has_value(), c.tags.v2.has_value()) << "no tag added or removed";
        // value_or lets a missing tag pass here; the has_value checks above have already tested
        // whether the tag is present.
        EXPECT_EQ(after.v1.value_or(kUntitled), kUntitled);
        EXPECT_EQ(after.v2.value_or(kUntitled), kUntitled);
        EXPECT_EQ(after.v2Version, c.tags.v2Version);
        const QByteArray bytes = ReadFile(path);
        // Equal to the untagged tone means the audio frames are untouched; only the tags around
        // them changed.
        EXPECT_TRUE(AudioBytes(bytes) == ToneMp3());
        // Here the other tag was titled, so the file is rewritten, but the tag that was already
        // untitled must come out byte for byte the same.
        if (c.tags.v1 == kUntitled) {
            EXPECT_EQ(Id3v1Bytes(bytes), Id3v1Bytes(before)) << "an unchanged tag is not written";
        }
        if (c.tags.v2 == kUntitled) {
            EXPECT_EQ(Id3v2Bytes(bytes), Id3v2Bytes(before)) << "an unchanged tag is not written";
        }
    }
}

TEST_F(TitleTagsTest, AFileWithoutTitlesIsNotRewritten) {
    const QString path = TaggedFile("untitled.mp3", {kUntitled, kUntitled, 3});
    const QByteArray before = ReadFile(path);
    const QDateTime time = QFileInfo(path).lastModified();

    ClearTitleTags(path);

    EXPECT_TRUE(ReadFile(path) == before);
    // Unchanged bytes alone could hide a rewrite of the same content; the old modification time
    // staying shows the file was not written at all.
    EXPECT_EQ(QFileInfo(path).lastModified(), time);
}

TEST_F(TitleTagsTest, FilesWithoutTheMp3ExtensionAreLeftAlone) {
    // Every file is a real tagged MP3, so only the name decides: another extension, .mp3 in the
    // middle, no extension, and a shorter extension that is a prefix of mp3.
    for (const char* name : {"song.wma", "song.mp3.bak", "song", "song.mp"}) {
        SCOPED_TRACE(name);
        const QString path = TaggedFile(name, {kTitled, kTitled, 3});
        const QByteArray before = ReadFile(path);
        const QDateTime time = QFileInfo(path).lastModified();

        ClearTitleTags(path);

        EXPECT_TRUE(ReadFile(path) == before);
        EXPECT_EQ(QFileInfo(path).lastModified(), time);
        EXPECT_EQ(ReadTags(path).v2->title, kTitled.title);
    }
}

TEST_F(TitleTagsTest, NoFileIsMadeAndNoFolderTouched) {
    const QString missing = dir_.filePath("missing.mp3");
    const QString folder = dir_.filePath("album.mp3");
    ASSERT_TRUE(QDir().mkpath(folder));

    // Both paths end in .mp3, yet neither is a readable file: one is missing and one is a folder.
    // Neither may be created, replaced or changed.
    ClearTitleTags(missing);
    ClearTitleTags(folder);

    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(TitleTagsTest, AnMp3NameOnTextIsLeftAsItIs) {
    const QString path = dir_.filePath("notes.mp3");
    WriteFile(path, "not audio at all\n");

    ClearTitleTags(path);

    // A non-MP3 file with an .mp3 name must come out unchanged, not turned into a file carrying a
    // tag.
    EXPECT_EQ(ReadFile(path), "not audio at all\n");
}

} // namespace
