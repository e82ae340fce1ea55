#pragma once
// A piece of a source file as it was read once for every copy that wants it.
#include <cstdint>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace talvo {

// Which file, in which state, a chunk was read from: a copy takes a chunk only when its
// own view of the source is the same, so that no copy gets another file's bytes.
struct SourceFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};

    static SourceFileIdentity Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const SourceFileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               SameTime(modified, other.modified) && SameTime(changed, other.changed);
    }

private:
    static bool SameTime(const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

// Shared reading goes in pieces of this size; a file's last one may be shorter.
inline constexpr int64_t kSourceChunkBytes = 4 * 1024 * 1024;

struct SourceChunk {
    int index = 0;      // of the entry in the project's source list
    int64_t offset = 0; // in the file
    int64_t size = 0;
    SourceFileIdentity file;
    std::unique_ptr<char[]> data;
};

// The copy's way to a shared chunk: the chunk at offset of the file it copies, or null
// when it reads those bytes itself.
using SharedChunkFn = std::function<std::shared_ptr<const SourceChunk>(int64_t offset)>;

} // namespace talvo
