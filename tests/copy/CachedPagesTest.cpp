// Flushing and dropping cached pages, checked with mincore on a mapping of the file or device:
// after a drop the kernel holds none of its pages, so the next read goes to the medium.
#include "copy/CachedPages.h"
#include "TestFiles.h"
#include "drives/LoopVolume.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

constexpr int64_t kMiB = 1024 * 1024;

// How many pages of the range [offset, offset + length) are in memory; -1 when the file
// cannot be mapped. offset is a multiple of the page size.
int64_t ResidentPages(const QString& path, int64_t offset, int64_t length) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    void* map = mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd, off_t(offset));
    close(fd);
    if (map == MAP_FAILED)
        return -1;
    const int64_t pageSize = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages(size_t((length + pageSize - 1) / pageSize));
    const bool known = mincore(map, size_t(length), pages.data()) == 0;
    munmap(map, size_t(length));
    int64_t resident = 0;
    for (const unsigned char page : pages)
        resident += page & 1;
    return known ? resident : -1;
}

// Reads a range of a file or device, which brings its pages into the cache.
void ReadRange(const QString& path, int64_t offset, int64_t length) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    QByteArray buffer(length, Qt::Uninitialized);
    EXPECT_EQ(pread(fd, buffer.data(), size_t(length), off_t(offset)), length);
    close(fd);
}

TEST(CachedPages, AFlushedFileLosesAllItsCachedPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("written");
    WriteFile(path, QByteArray(4 * kMiB, 'a'));
    ASSERT_GT(ResidentPages(path, 0, 4 * kMiB), 0) << "a file just written is in the cache";

    EXPECT_EQ(FlushFileSystem(path), 0);
    EXPECT_EQ(DropCachedPages(path), 0);

    EXPECT_EQ(ResidentPages(path, 0, 4 * kMiB), 0);
}

TEST(CachedPages, AFolderNamesItsFileSystemForTheFlush) {
    QTemporaryDir dir;
    EXPECT_EQ(FlushFileSystem(dir.path()), 0);
}

TEST(CachedPages, MissingPathsAreReported) {
    const std::function<int(const QString&)> operations[] = {
        FlushFileSystem, static_cast<int (*)(const QString&)>(DropCachedPages), DropDeviceCache};
    for (const auto& operation : operations)
        EXPECT_EQ(operation(QStringLiteral("/nonexistent/folder/file")), ENOENT);
}

TEST(CachedPages, ADeviceWithoutReadAccessIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString node = dir.filePath("node");
    WriteFile(node, "x");
    QFile::setPermissions(node, QFile::Permissions());
    const auto dropAsNobody = [&node] {
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(0);
        _exit(DropDeviceCache(node));
    };

    EXPECT_EXIT(dropAsNobody(), ::testing::ExitedWithCode(EACCES), "");
}

TEST(CachedPages, ABlockDeviceLosesItsCachedPages) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    // The end of the volume, where an idle FUSE driver reads nothing of its own.
    constexpr int64_t kEnd = 64 * kMiB;
    ReadRange(volume.Device(), kEnd - kMiB, kMiB);
    ASSERT_GT(ResidentPages(volume.Device(), kEnd - kMiB, kMiB), 0);

    EXPECT_EQ(DropDeviceCache(volume.Device()), 0);

    EXPECT_EQ(ResidentPages(volume.Device(), kEnd - kMiB, kMiB), 0);
}

} // namespace
