#pragma once
// A piece of a source file as it was read once for every copy that wants it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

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

// A chunk's memory, mapped for it and given back to the system when it goes: chunks are
// made on one thread and let go on others, and what an allocator keeps for each thread
// would add up to many windows.
class ChunkBytes {
public:
    explicit ChunkBytes(int64_t capacity);
    ~ChunkBytes();
    ChunkBytes(const ChunkBytes&) = delete;
    ChunkBytes& operator=(const ChunkBytes&) = delete;

    // Null when the memory could not be had.
    char* Data() const { return data_; }
    int64_t Capacity() const { return capacity_; }

private:
    char* data_ = nullptr;
    int64_t capacity_ = 0;
};

struct SourceChunk {
    int index = 0;      // of the entry in the project's source list
    int64_t offset = 0; // in the file
    int64_t size = 0;
    SourceFileIdentity file;
    std::unique_ptr<ChunkBytes> bytes;

    const char* Data() const { return bytes->Data(); }
};

// Whole chunks' memory, used again and again: mapping it anew for each chunk costs more
// than copying the chunk does. A pass holds at most its window's worth and each copy one
// chunk, so the spares kept are bounded by that.
class ChunkPool : public std::enable_shared_from_this<ChunkPool> {
public:
    explicit ChunkPool(size_t spares) : spares_(spares) {}
    // A chunk with room for size bytes, null when there is no memory; its memory comes back
    // here when the chunk goes.
    std::shared_ptr<SourceChunk> Make(int64_t size);

private:
    void Keep(std::unique_ptr<ChunkBytes> bytes);

    const size_t spares_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<ChunkBytes>> free_;
};

// The copy's way to a shared chunk: the chunk at offset of the file it copies, or null
// when it reads those bytes itself.
using SharedChunkFn = std::function<std::shared_ptr<const SourceChunk>(int64_t offset)>;

} // namespace talvo
