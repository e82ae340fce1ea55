// Copying single files: content, time, progress and cancelling, replacing what is at the
// target, failures of the source and of the destination, and a FUSE-mounted FAT32 volume.
#include "copy/FileCopy.h"
#include "TestFiles.h"
#include "drives/LoopVolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// Matches the chunk size the copy is expected to report in; ChunkEnds builds its expected counts
// from it.
constexpr int64_t kMiB = 1024 * 1024;
constexpr int64_t kChunk = 8 * kMiB;

// Seeded with the size, so each size always gets the same bytes, and any chunk copied to the wrong
// offset changes the content.
QByteArray RandomBytes(int64_t size) {
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator{quint32(size)};
    for (char& c : data)
        c = char(generator.bounded(256));
    return data;
}

// Every byte count that the progress routine was given.
struct ProgressLog {
    std::vector<int64_t> calls;
    CopyProgressFn Recorder() {
        return [this](int64_t done) {
            calls.push_back(done);
            return true;
        };
    }
};

// The counts one call per chunk gives: 8 MiB, 16 MiB, ... and the size last.
std::vector<int64_t> ChunkEnds(int64_t size) {
    std::vector<int64_t> ends;
    // Traced for 20 MiB this gives 8, 16 and 20 MiB; for size 0 it gives no entry, so no progress
    // call is expected.
    for (int64_t done = 0; done < size;)
        ends.push_back(done = std::min(done + kChunk, size));
    return ends;
}

// The result of stat is not checked, so a path that cannot be read gives a zero time.
struct timespec ModificationTime(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mtim;
}

void SetModificationTime(const QString& path, struct timespec time) {
    const struct timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// lstat looks at the link itself, not at what it points to.
bool IsSymbolicLink(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

class FileCopyTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Each test gets its own temporary folder, removed when the test ends.
    QTemporaryDir dir_;
};

TEST_F(FileCopyTest, CopiesTheContentInChunksReportingEach) {
    // Sizes around the chunk edge: empty, one byte, exactly one chunk, one byte over, and several
    // chunks with a partial last one.
    for (const int64_t size : {int64_t(0), int64_t(1), kChunk, kChunk + 1, 20 * kMiB}) {
        SCOPED_TRACE(size);
        const QByteArray content = RandomBytes(size);
        WriteFile(Path("source"), content);
        ProgressLog progress;

        ASSERT_EQ(CopyFileWithProgress(Path("source"), Path("target"), progress.Recorder()), 0);

        EXPECT_TRUE(ReadFile(Path("target")) == content);
        EXPECT_EQ(progress.calls, ChunkEnds(size));
    }
}

TEST_F(FileCopyTest, GivesTheTargetTheSourceModificationTime) {
    WriteFile(Path("source"), "a");
    // A time with nanoseconds, so a copy that keeps only whole seconds fails the check.
    const struct timespec old = {1'000'000'000, 123'456'789};
    SetModificationTime(Path("source"), old);

    ASSERT_EQ(CopyFileWithProgress(Path("source"), Path("target"), nullptr), 0);

    const struct timespec copied = ModificationTime(Path("target"));
    EXPECT_EQ(copied.tv_sec, old.tv_sec);
    EXPECT_EQ(copied.tv_nsec, old.tv_nsec);
}

TEST_F(FileCopyTest, CancelAfterTheFirstChunkLeavesNoTarget) {
    WriteFile(Path("source"), RandomBytes(20 * kMiB));
    std::vector<int64_t> calls;
    const auto cancel = [&calls](int64_t done) {
        calls.push_back(done);
        return false;
    };

    EXPECT_EQ(CopyFileWithProgress(Path("source"), Path("target"), cancel), ECANCELED);

    // The first report stops the copy, so only one call at 8 MiB is made and the partial target is
    // removed.
    EXPECT_EQ(calls, std::vector<int64_t>{kChunk});
    EXPECT_FALSE(QFileInfo::exists(Path("target")));
}

TEST_F(FileCopyTest, ALongerTargetIsReplacedExactly) {
    // The target must be truncated, not just overwritten from the start, or its old tail would
    // remain.
    WriteFile(Path("target"), QByteArray(kMiB, 'x'));
    WriteFile(Path("source"), "short source");

    ASSERT_EQ(CopyFileWithProgress(Path("source"), Path("target"), nullptr), 0);

    EXPECT_EQ(ReadFile(Path("target")), "short source");
}

TEST_F(FileCopyTest, ASymbolicLinkAtTheTargetIsReplacedNotFollowed) {
    WriteFile(Path("elsewhere"), "must stay");
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("target")));
    WriteFile(Path("source"), "copied");

    ASSERT_EQ(CopyFileWithProgress(Path("source"), Path("target"), nullptr), 0);

    EXPECT_FALSE(IsSymbolicLink(Path("target")));
    EXPECT_EQ(ReadFile(Path("target")), "copied");
    EXPECT_EQ(ReadFile(Path("elsewhere")), "must stay");
}

TEST_F(FileCopyTest, AFileCopiedOntoItselfIsRefusedAndKept) {
    WriteFile(Path("source"), "only copy");
    // The link reaches the source by another path, so both calls copy a file onto itself and must
    // be refused before anything is truncated.
    ASSERT_TRUE(QFile::link(Path("source"), Path("link")));

    EXPECT_EQ(CopyFileWithProgress(Path("source"), Path("source"), nullptr), EINVAL);
    EXPECT_EQ(CopyFileWithProgress(Path("link"), Path("source"), nullptr), EINVAL);

    EXPECT_EQ(ReadFile(Path("source")), "only copy");
}

TEST_F(FileCopyTest, SourcesThatAreNoRegularFilesFail) {
    QDir().mkpath(Path("folder"));
    const struct {
        const char* name;
        int error;
    } cases[] = {{"missing", ENOENT}, {"folder", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CopyFileWithProgress(Path(c.name), Path("target"), nullptr), c.error);
        EXPECT_FALSE(QFileInfo::exists(Path("target")));
    }
}

TEST_F(FileCopyTest, AWriteBeyondTheFileSizeLimitFailsAndLeavesNoTarget) {
    WriteFile(Path("source"), RandomBytes(2 * kMiB));
    int error = 0;
    {
        // The limit object exists only inside this block, around the copy, so the checks after it
        // run outside its scope.
        const test::FileSizeLimit limit(kMiB);
        error = CopyFileWithProgress(Path("source"), Path("target"), nullptr);
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_FALSE(QFileInfo::exists(Path("target")));
}

// A tmpfs of one MiB mounted for the test's lifetime (needs root).
class SmallVolume {
public:
    explicit SmallVolume(const QString& folder) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        // mount fails without root; mounted_ then stays false and the test skips.
        mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallVolume() {
        // A detached unmount succeeds even when the folder is still in use.
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    // Not copyable, so only one object ever unmounts the volume.
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool Mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

TEST_F(FileCopyTest, AFullDestinationFailsAndLeavesNoTarget) {
    const SmallVolume volume(Path("small"));
    if (!volume.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    WriteFile(Path("source"), RandomBytes(2 * kMiB));

    // Two MiB cannot fit in a one MiB tmpfs, so the copy must fail with ENOSPC and remove what it
    // wrote.
    EXPECT_EQ(CopyFileWithProgress(Path("source"), Path("small/target"), nullptr), ENOSPC);

    EXPECT_FALSE(QFileInfo::exists(Path("small/target")));
}

TEST(FileCopyOntoVolume, CopiesOntoAFuseMountedFat32Volume) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    const QString target = volume.Root() + "TARGET.MP3";
    // Two full chunks and three bytes, so the last progress call is a partial chunk.
    const QByteArray content = RandomBytes(kChunk * 2 + 3);
    WriteFile(source, content);
    SetModificationTime(source, {1'600'000'000, 0});
    ProgressLog progress;

    ASSERT_EQ(CopyFileWithProgress(source, target, progress.Recorder()), 0);

    EXPECT_TRUE(ReadFile(target) == content);
    EXPECT_EQ(progress.calls, ChunkEnds(content.size()));
    EXPECT_LE(std::abs(ModificationTime(target).tv_sec - 1'600'000'000), 2) << "FAT keeps 2 s";
}

} // namespace
