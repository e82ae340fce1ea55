// Hashing files with the four verification methods, against independent references:
// the published test values, md5sum run as a process, and the one-buffer forms of the
// xxHash and MurmurHash3 libraries.
#include "project/FileHasher.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "project/Murmur3Hash.h"

#include <QProcess>
#include <QRandomGenerator>
#include <cerrno>
#include <gtest/gtest.h>
#include <murmurhash.h>
#include <sys/stat.h>
#include <thread>
#include <xxhash.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

// The generator is seeded with the size, so each size gives the same bytes on every run.
QByteArray RandomBytes(qsizetype size) {
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char& c : data)
        c = char(generator.bounded(256));
    return data;
}

// The 40-character buffer holds the longest form used, 32 hex digits and the terminator.
QString Hex(const char* format, auto... values) {
    char text[40];
    std::snprintf(text, sizeof text, format, values...);
    return QString::fromLatin1(text);
}

// MurmurHash3 x86 128-bit over the whole buffer with seed 0, printed as its four 32-bit words in
// order, uppercase.
QString LibraryMurmur(const QByteArray& data) {
    uint32_t h[4];
    lmmh_x86_128(data.constData(), unsigned(data.size()), 0, h);
    return Hex("%08X%08X%08X%08X", h[0], h[1], h[2], h[3]);
}

// The first 32 characters of md5sum's output are the hex digest; they are uppercased to compare
// with HashFile's result, and a failed run gives an empty string.
QString Md5sumOf(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("md5sum"), {path});
    process.waitForFinished(60000);
    return QString::fromLatin1(process.readAllStandardOutput().left(32)).toUpper();
}

// What each method must give for the data, from references other than our own code.
QString ReferenceHash(int method, const QByteArray& data, const QString& path) {
    // Method numbers other than the three named ones fall to MD5, as HashFile does for any other
    // method.
    switch (method) {
    case kHashXxh32:
        return Hex("%08X", XXH32(data.constData(), size_t(data.size()), 0));
    case kHashXxh64:
        return Hex("%016llX", (unsigned long long)XXH64(data.constData(), size_t(data.size()), 0));
    case kHashMurmur128:
        return LibraryMurmur(data);
    default:
        // md5sum reads the file, so path must hold exactly data; the other methods ignore it.
        return Md5sumOf(path);
    }
}

class FileHasherTest : public ::testing::Test {
protected:
    // Writes the content to a file under the test's folders and returns its path; tests reuse a
    // name to replace the file.
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = folders_.Path("/" + name);
        WriteFile(path, content);
        return path;
    }

    test::ScopedFolders folders_;
};

} // namespace

TEST_F(FileHasherTest, PublishedValues) {
    struct Case {
        int method;
        const char* content;
        const char* hash;
    } cases[] = {
        {kHashXxh32, "", "02CC5D05"},
        {kHashXxh64, "", "EF46DB3751D8E999"},
        {kHashMurmur128, "", "00000000000000000000000000000000"},
        {kHashMd5, "", "D41D8CD98F00B204E9800998ECF8427E"},
        {kHashXxh32, "abc", "32D153FF"},
        {kHashXxh64, "abc", "44BC2CF5AD770999"},
        {kHashMd5, "abc", "900150983CD24FB0D6963F7D28E17F72"},
        {7, "abc", "900150983CD24FB0D6963F7D28E17F72"}, // any other method is MD5
        {-1, "", "D41D8CD98F00B204E9800998ECF8427E"},
    };
    // Every case writes over the same file "in", and a byte count of -1 hashes all of it.
    for (const Case& c : cases) {
        const FileHashResult result = HashFile(Write("in", c.content), c.method, -1);
        EXPECT_TRUE(result.Ok()) << c.method;
        EXPECT_EQ(result.hash, c.hash) << c.method << " " << c.content;
    }
}

// Sizes around the read chunk, one of them several chunks long and not a multiple of any
// block size.
TEST_F(FileHasherTest, WholeFilesMatchTheReferences) {
    // 262144 - 1 and 262144 + 17 lie on either side of 256 KiB; the last size spans over five MiB.
    const qsizetype sizes[] = {3, 100, 4096, 262144 - 1, 262144 + 17, 5 * 1048576 + 3};
    for (const qsizetype size : sizes) {
        const QByteArray data = RandomBytes(size);
        const QString path = Write(QStringLiteral("f%1").arg(size), data);
        // The loop relies on the method numbers from kHashXxh32 to kHashMd5 being consecutive.
        for (int method = kHashXxh32; method <= kHashMd5; ++method)
            EXPECT_EQ(HashFile(path, method, -1).hash, ReferenceHash(method, data, path))
                << "method " << method << ", " << size << " bytes";
    }
}

// The byte count caps how much is hashed: 0 hashes nothing, 600001 and 1 TiB give the whole
// 600000-byte file, and -1 means no cap.
TEST_F(FileHasherTest, ByteCountHashesThePrefixOrTheWholeShorterFile) {
    const QByteArray data = RandomBytes(600000);
    const QString path = Write("data", data);
    struct Case {
        int64_t byteCount;
        qsizetype hashed;
    } cases[] = {{0, 0},
                 {1, 1},
                 {4096, 4096},
                 {524288, 524288},
                 {600000, 600000},
                 {600001, 600000},
                 {int64_t(1) << 40, 600000},
                 {-1, 600000}};
    for (const Case& c : cases) {
        const QByteArray prefix = data.left(c.hashed);
        // The prefix is written to its own file because the MD5 reference is computed by md5sum
        // from a file.
        const QString prefixPath = Write("prefix", prefix);
        for (int method = kHashXxh32; method <= kHashMd5; ++method)
            EXPECT_EQ(HashFile(path, method, c.byteCount).hash,
                      ReferenceHash(method, prefix, prefixPath))
                << "method " << method << ", byte count " << c.byteCount;
    }
}

TEST_F(FileHasherTest, RangeByteLimits) {
    // RangeByteLimit turns a content check into HashFile's byte count: none is 0 bytes, the two
    // prefixes 4096 and 524288, and the whole file -1.
    const std::pair<ContentCheck, int64_t> cases[] = {{ContentCheck::None, 0},
                                                      {ContentCheck::First4KiB, 4096},
                                                      {ContentCheck::First512KiB, 524288},
                                                      {ContentCheck::WholeFile, -1}};
    for (const auto& [range, bytes] : cases)
        EXPECT_EQ(RangeByteLimit(range), bytes) << NumberOf(range);
}

// Every split of the input into pieces gives the one-buffer result.
TEST_F(FileHasherTest, StreamingMurmurMatchesTheLibrary) {
    // Every length from 0 to 101 is split into pieces around the 16-byte block, so Update must
    // carry partial blocks over; 40 bytes in pieces of 15 go as 15, 15 and 10.
    const QByteArray data = RandomBytes(101);
    const size_t pieceSizes[] = {1, 3, 15, 16, 17, 101};
    for (qsizetype size = 0; size <= data.size(); ++size) {
        const QByteArray input = data.left(size);
        for (const size_t piece : pieceSizes) {
            Murmur3x86_128 hash;
            // The last piece is cut to what remains of the input.
            for (qsizetype at = 0; at < size; at += qsizetype(piece))
                hash.Update(input.constData() + at, std::min<size_t>(piece, size_t(size - at)));
            const auto h = hash.Final();
            EXPECT_EQ(Hex("%08X%08X%08X%08X", h[0], h[1], h[2], h[3]), LibraryMurmur(input))
                << size << " bytes in pieces of " << piece;
        }
    }
}

// A pipe has no length: it is read to its end.
TEST_F(FileHasherTest, PipeIsReadToItsEnd) {
    // The pipe is written from another thread, since opening a FIFO blocks until its other end is
    // opened too.
    const QString path = folders_.Path("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray data = RandomBytes(300000);
    std::thread writer([&] { WriteFile(path, data); });
    const FileHashResult result = HashFile(path, kHashXxh64, -1);
    writer.join();
    // No path is needed, because the xxHash64 reference works on the bytes alone.
    EXPECT_EQ(result.hash, ReferenceHash(kHashXxh64, data, QString()));
}

// A missing file, a folder and a path below a plain file give ENOENT, EISDIR and ENOTDIR, whatever
// the byte count, including 0.
TEST_F(FileHasherTest, UnreadableFilesGiveTheSystemError) {
    const struct {
        QString path;
        int error;
    } cases[] = {{folders_.Path("/missing.mp3"), ENOENT},
                 {folders_.Path(), EISDIR},
                 {Write("file", "x") + "/below", ENOTDIR}};
    for (const auto& c : cases)
        for (const int64_t byteCount : {int64_t(-1), int64_t(0), int64_t(4096)}) {
            const FileHashResult result = HashFile(c.path, kHashMd5, byteCount);
            EXPECT_FALSE(result.Ok()) << c.path.toStdString();
            EXPECT_EQ(result.error, c.error) << c.path.toStdString();
            EXPECT_TRUE(result.hash.isEmpty());
            EXPECT_EQ(result.ErrorText(), qt_error_string(c.error));
        }
    // The error object holds the code, and its message is the path, a colon and the system text.
    const FileHashError error(folders_.Path("/missing.mp3"), ENOENT);
    EXPECT_EQ(error.Error(), ENOENT);
    EXPECT_EQ(QString::fromUtf8(error.what()),
              folders_.Path("/missing.mp3") + ": " + qt_error_string(ENOENT));
}
