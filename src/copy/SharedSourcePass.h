#pragma once
// The project's source read once for all the drives that copy it at the same time. A
// reader thread of the pass reads ahead into a window of chunks while the drives write;
// each copy takes the chunks it wants from there. The hash the verification compares each
// target with is taken on the way, so verification reads only the drives.
//
// Sharing never decides what lands on a drive: a copy that started late, fell behind the
// window or got ahead of it reads those bytes itself, and a chunk is only taken for the
// file as the copy itself sees it. A copy that stops, fails or loses its drive leaves its
// seat and holds up no one; one that takes nothing for a while is no longer waited for.
#include "copy/SourceChunk.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace talvo {

class TTalvoProject;

struct SourcePassOptions {
    // The bytes of chunks kept for copies that have not taken them yet.
    int64_t windowBytes = int64_t{64} << 20;
    // How long after a drive joined the pass keeps its first chunks for drives that join
    // later, as sticks plugged one after another do; none for drives started together.
    std::chrono::milliseconds gather{0};
};

// A place in the source list: an entry and an offset in its file.
struct SourcePlace {
    int index = 0;
    int64_t offset = 0;
    auto operator<=>(const SourcePlace&) const = default;
};

class SharedSourcePass {
public:
    // The pass that the copies of this project share now; a new one when there is none.
    // The options count only for a new pass.
    static std::shared_ptr<SharedSourcePass>
    ForProject(const std::shared_ptr<const TTalvoProject>& project,
               const SourcePassOptions& options);

    SharedSourcePass(std::shared_ptr<const TTalvoProject> project,
                     const SourcePassOptions& options);
    ~SharedSourcePass();
    SharedSourcePass(const SharedSourcePass&) = delete;
    SharedSourcePass& operator=(const SharedSourcePass&) = delete;

    using MemberId = int;
    MemberId Join();
    void Leave(MemberId member);
    // The member's copy has come to this entry: it wants nothing before it.
    void MoveTo(MemberId member, int index);
    // The chunk at place from the window, waiting for the reader when it comes next; null
    // when the member reads those bytes itself (or when stopped() answered true).
    std::shared_ptr<const SourceChunk> Take(MemberId member, SourcePlace place,
                                            const std::function<bool()>& stopped);

    // What the pass read from the source, and how many chunks members read on their own.
    int64_t BytesRead() const;
    int64_t ChunksReadAlone() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Member {
        SourcePlace next; // the first chunk it may still want
        Clock::time_point lastSeen;
        bool copying = false;
        bool fellOut = false; // reads on its own: the pass does not wait for it
    };
    struct OpenFile;

    std::shared_ptr<const SourceChunk> TakeFromWindow(Member& member, SourcePlace place);
    std::shared_ptr<const SourceChunk> ReadAlone(Member& member, SourcePlace place);
    bool MayJumpTo(MemberId member, SourcePlace place) const;
    void JumpTo(SourcePlace place);
    void ReadAhead();
    bool AnyCopying() const;
    bool HasRoom(std::unique_lock<std::mutex>& lock);
    void ReadHead(std::unique_lock<std::mutex>& lock);
    std::optional<Clock::time_point> WaitForWanting(SourcePlace chunk, Clock::time_point now);
    void Evict();
    std::shared_ptr<SourceChunk> ReadChunk();
    void FinishChunk(const SourceChunk& chunk);
    SourcePlace After(const SourceChunk& chunk) const;
    int NextCopied(int index) const;
    int64_t ChunkSizeAt(SourcePlace place) const;

    const std::shared_ptr<const TTalvoProject> project_;
    const SourcePassOptions options_;
    const Clock::time_point created_;
    const std::shared_ptr<ChunkPool> pool_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<MemberId, Member> members_;
    MemberId nextMember_ = 0;
    std::map<SourcePlace, std::shared_ptr<const SourceChunk>> window_;
    int64_t windowBytes_ = 0;
    SourcePlace head_;     // the next chunk the pass reads
    bool reading_ = false; // the reader works on head_ without the lock
    bool stopping_ = false;
    bool evicted_ = false;
    Clock::time_point gatherUntil_;
    int64_t bytesRead_ = 0;
    int64_t chunksReadAlone_ = 0;
    // Touched by the reader while reading_, else only with the lock.
    std::unique_ptr<OpenFile> file_;
    std::thread reader_;
};

// One copy's seat in a pass: taken when the job starts, so that the pass waits for a copy
// still formatting its drive, and given up when the copy ends.
class SourcePassMember {
public:
    SourcePassMember(std::shared_ptr<SharedSourcePass> pass, std::function<bool()> stopped);
    ~SourcePassMember();
    SourcePassMember(const SourcePassMember&) = delete;
    SourcePassMember& operator=(const SourcePassMember&) = delete;

    void MoveTo(int index) { pass_->MoveTo(id_, index); }
    // The chunks of one entry, as the file copy asks for them.
    SharedChunkFn ChunksOf(int index);

private:
    std::shared_ptr<SharedSourcePass> pass_;
    std::function<bool()> stopped_;
    SharedSourcePass::MemberId id_;
};

} // namespace talvo
