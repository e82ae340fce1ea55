/*
 * Gives chunks their memory from anonymous mappings and reuses whole-size blocks. Make takes a
 * spare from the pool for a full chunk or maps a new block, and each chunk's deleter hands its
 * block back through Keep. Keep holds on to the block only if it is full-size and the spare count
 * is below its limit; any other block is unmapped when it goes.
 */
#include "copy/SourceChunk.h"

#include <sys/mman.h>
#include <utility>

namespace talvo {

ChunkBytes::ChunkBytes(int64_t capacity) : capacity_(capacity) {
    // MAP_POPULATE faults the pages in at once, so the reader's first write into the chunk takes
    // no page faults. When the mapping fails, data_ stays null, and Make reports that as no
    // memory.
    void* mapped = ::mmap(nullptr, size_t(capacity), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED)
        data_ = static_cast<char*>(mapped);
}

ChunkBytes::~ChunkBytes() {
    if (data_)
        ::munmap(data_, size_t(capacity_));
}

std::shared_ptr<SourceChunk> ChunkPool::Make(int64_t size) {
    std::unique_ptr<ChunkBytes> bytes;
    // Only full-size blocks come from the pool; a file's shorter last chunk gets a block of its
    // own size, which Keep then refuses.
    if (size == kSourceChunkBytes) {
        const std::lock_guard lock(mutex_);
        if (!free_.empty()) {
            bytes = std::move(free_.back());
            free_.pop_back();
        }
    }
    if (!bytes)
        bytes = std::make_unique<ChunkBytes>(size);
    // A block that could not be mapped never reaches a chunk, so Keep only ever sees blocks that
    // have memory.
    if (!bytes->Data())
        return nullptr;
    auto* chunk = new SourceChunk;
    chunk->bytes = std::move(bytes);
    // The deleter captures the pool, so the pool lives as long as its last chunk. Make needs the
    // pool to be owned by a shared_ptr for shared_from_this.
    return std::shared_ptr<SourceChunk>(chunk, [pool = shared_from_this()](SourceChunk* gone) {
        pool->Keep(std::move(gone->bytes));
        delete gone;
    });
}

void ChunkPool::Keep(std::unique_ptr<ChunkBytes> bytes) {
    if (bytes->Capacity() != kSourceChunkBytes)
        return;
    const std::lock_guard lock(mutex_);
    // Past spares_ blocks the block is dropped here, and ~ChunkBytes unmaps it.
    if (free_.size() < spares_)
        free_.push_back(std::move(bytes));
}

} // namespace talvo
