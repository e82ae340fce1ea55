#include "copy/SharedSourcePass.h"

#include "project/FileHasher.h"
#include "project/TalvoProject.h"
#include "support/FileDescriptor.h"
#include "support/LongPaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvo {

namespace {

using namespace std::chrono_literals;

// Waits are cut into slices so that a stopped copy notices it soon.
constexpr auto kWaitSlice = 100ms;
// How long the pass waits for a copy that holds up the window: one still on its way to
// the copy (formatting, emptying) gets longer than one that stopped taking chunks.
constexpr auto kStartPatience = 30s;
constexpr auto kStallPatience = 5s;
// Drives that keep joining hold the first chunks no longer than this in all.
constexpr auto kLongestGather = 30s;

bool IsCopiedFile(const TSourceRec& item) {
    return !item.Omitted() && !item.DerivePath.endsWith(u'\\') && item.FileSize > 0;
}

// Reads up to size bytes at offset; fewer only at the end of the file. -errno on failure.
int64_t ReadAt(int fd, char* data, int64_t size, int64_t offset) {
    int64_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size_t(size - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

} // namespace

struct SharedSourcePass::OpenFile {
    int index = -1;
    FileDescriptor fd{-1};
    SourceFileIdentity identity;
    std::unique_ptr<ContentHash> hash;
};

std::shared_ptr<SharedSourcePass>
SharedSourcePass::ForProject(const std::shared_ptr<const TTalvoProject>& project,
                             const SourcePassOptions& options) {
    // Never destroyed: a worker may still leave its pass while the program ends.
    static auto* const mutex = new std::mutex;
    static auto* const passes = new std::map<const TTalvoProject*, std::weak_ptr<SharedSourcePass>>;
    const std::lock_guard lock(*mutex);
    std::erase_if(*passes, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<SharedSourcePass>& slot = (*passes)[project.get()];
    std::shared_ptr<SharedSourcePass> pass = slot.lock();
    if (!pass) {
        pass = std::make_shared<SharedSourcePass>(project, options);
        slot = pass;
    }
    return pass;
}

SharedSourcePass::SharedSourcePass(std::shared_ptr<const TTalvoProject> project,
                                   const SourcePassOptions& options)
    : project_(std::move(project)), options_(options), created_(Clock::now()),
      pool_(std::make_shared<ChunkPool>(size_t(options.windowBytes / kSourceChunkBytes) + 2)),
      head_{NextCopied(-1), 0}, gatherUntil_(created_ + options.gather) {}

SharedSourcePass::~SharedSourcePass() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable())
        reader_.join();
}

SharedSourcePass::MemberId SharedSourcePass::Join() {
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    // Once the first chunks are gone, a new drive reads them itself.
    if (!evicted_ && options_.gather.count() > 0)
        gatherUntil_ =
            std::min(created_ + kLongestGather, std::max(gatherUntil_, now + options_.gather));
    const MemberId id = nextMember_++;
    members_[id] = Member{{}, now, false, evicted_};
    if (!reader_.joinable())
        reader_ = std::thread([this] { ReadAhead(); });
    changed_.notify_all();
    return id;
}

void SharedSourcePass::Leave(MemberId member) {
    const std::lock_guard lock(mutex_);
    members_.erase(member);
    changed_.notify_all();
}

void SharedSourcePass::MoveTo(MemberId member, int index) {
    const std::lock_guard lock(mutex_);
    Member& m = members_.at(member);
    m.copying = true;
    m.lastSeen = Clock::now();
    m.next = std::max(m.next, SourcePlace{index, 0});
    changed_.notify_all();
}

int64_t SharedSourcePass::BytesRead() const {
    const std::lock_guard lock(mutex_);
    return bytesRead_;
}

int64_t SharedSourcePass::ChunksReadAlone() const {
    const std::lock_guard lock(mutex_);
    return chunksReadAlone_;
}

std::shared_ptr<const SourceChunk> SharedSourcePass::Take(MemberId id, SourcePlace place,
                                                          const std::function<bool()>& stopped) {
    std::unique_lock lock(mutex_);
    Member& member = members_.at(id);
    member.copying = true;
    member.lastSeen = Clock::now();
    for (;;) {
        if (stopped())
            return nullptr;
        if (auto chunk = TakeFromWindow(member, place))
            return chunk;
        if (place < head_)
            return ReadAlone(member, place);
        if (place > head_ && !reading_ && !MayJumpTo(id, place))
            return ReadAlone(member, place);
        if (place > head_ && !reading_)
            JumpTo(place);
        // It waits for the reader, and holds up no chunk before this one.
        if (member.next < place) {
            member.next = place;
            changed_.notify_all();
        }
        changed_.wait_for(lock, kWaitSlice);
    }
}

std::shared_ptr<const SourceChunk> SharedSourcePass::TakeFromWindow(Member& member,
                                                                    SourcePlace place) {
    const auto found = window_.find(place);
    if (found == window_.end())
        return nullptr;
    member.next = {place.index, place.offset + found->second->size};
    member.fellOut = false;
    changed_.notify_all();
    return found->second;
}

std::shared_ptr<const SourceChunk> SharedSourcePass::ReadAlone(Member& member, SourcePlace place) {
    member.next = std::max(member.next, place);
    member.fellOut = true;
    ++chunksReadAlone_;
    changed_.notify_all();
    return nullptr;
}

// Jumping ahead leaves the chunks between to be read alone by every copy that wants them:
// only when no copy the pass waits for still wants them.
bool SharedSourcePass::MayJumpTo(MemberId id, SourcePlace place) const {
    return std::none_of(members_.begin(), members_.end(), [&](const auto& entry) {
        return entry.first != id && !entry.second.fellOut && entry.second.next < place;
    });
}

void SharedSourcePass::JumpTo(SourcePlace place) {
    file_.reset();
    head_ = place;
}

// The reader thread: reads the chunk at head_ whenever a drive copies and the window has
// room for it, until the pass goes.
void SharedSourcePass::ReadAhead() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!AnyCopying() || head_.index >= int(project_->FSourceList.size()) || !HasRoom(lock)) {
            changed_.wait_for(lock, kWaitSlice);
            continue;
        }
        ReadHead(lock);
    }
}

// Nothing is read before a drive copies: while all still format, nothing is held.
bool SharedSourcePass::AnyCopying() const {
    return std::any_of(members_.begin(), members_.end(),
                       [](const auto& entry) { return entry.second.copying; });
}

// True when the chunk at head_ fits into the window, once what may go has gone.
bool SharedSourcePass::HasRoom(std::unique_lock<std::mutex>& lock) {
    const int64_t wanted = ChunkSizeAt(head_);
    while (!window_.empty() && windowBytes_ + wanted > options_.windowBytes) {
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> until = WaitForWanting(window_.begin()->first, now);
        if (now < gatherUntil_)
            until = std::max(until.value_or(gatherUntil_), gatherUntil_);
        if (until) {
            changed_.wait_until(lock, std::min(*until, now + kWaitSlice));
            return false;
        }
        Evict();
    }
    return true;
}

// Reads the chunk at head_ into the window, without the lock while it reads and hashes. A
// chunk that cannot be read ends the pass's reading of its file: each copy then reads it
// itself and meets the error on its own.
void SharedSourcePass::ReadHead(std::unique_lock<std::mutex>& lock) {
    reading_ = true;
    lock.unlock();
    std::shared_ptr<SourceChunk> chunk = ReadChunk();
    lock.lock();
    reading_ = false;
    if (!chunk) {
        JumpTo({NextCopied(head_.index), 0});
        changed_.notify_all();
        return;
    }
    window_[{chunk->index, chunk->offset}] = chunk;
    windowBytes_ += chunk->size;
    bytesRead_ += chunk->size;
    // The copies may take it while its bytes are hashed; the next read waits for the hash.
    changed_.notify_all();
    reading_ = true;
    lock.unlock();
    FinishChunk(*chunk);
    lock.lock();
    head_ = After(*chunk);
    reading_ = false;
    changed_.notify_all();
}

// When the pass may give up on the members that still want this chunk; nothing when none
// does. A member that kept the pass waiting too long is no longer waited for.
std::optional<SharedSourcePass::Clock::time_point>
SharedSourcePass::WaitForWanting(SourcePlace chunk, Clock::time_point now) {
    std::optional<Clock::time_point> until;
    for (auto& [id, member] : members_) {
        if (member.fellOut || chunk < member.next)
            continue;
        const Clock::time_point deadline =
            member.lastSeen + (member.copying ? kStallPatience : kStartPatience);
        if (deadline <= now)
            member.fellOut = true;
        else
            until = std::min(until.value_or(deadline), deadline);
    }
    return until;
}

void SharedSourcePass::Evict() {
    windowBytes_ -= window_.begin()->second->size;
    window_.erase(window_.begin());
    evicted_ = true;
}

// Reads the chunk at head_: only the reader does, with reading_ set.
std::shared_ptr<SourceChunk> SharedSourcePass::ReadChunk() {
    if (!file_ || file_->index != head_.index) {
        file_ = std::make_unique<OpenFile>();
        file_->index = head_.index;
        file_->fd = OpenAnyLength(project_->SourceItem(head_.index)->SourcePath, O_RDONLY);
        struct stat info {};
        if (!file_->fd.IsValid() || ::fstat(file_->fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
            return nullptr;
        ::posix_fadvise(file_->fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        file_->identity = SourceFileIdentity::Of(info);
        if (const int64_t compared = project_->BytesToCompare(head_.index); compared != 0)
            file_->hash = std::make_unique<ContentHash>(project_->FHashMethod, compared);
    }
    const int64_t size = std::min(kSourceChunkBytes, int64_t(file_->identity.size) - head_.offset);
    if (size <= 0)
        return nullptr;
    std::shared_ptr<SourceChunk> chunk = pool_->Make(size);
    if (!chunk)
        return nullptr;
    chunk->index = head_.index;
    chunk->offset = head_.offset;
    chunk->file = file_->identity;
    chunk->size = ReadAt(file_->fd.Get(), chunk->bytes->Data(), size, head_.offset);
    return chunk->size > 0 ? chunk : nullptr;
}

// Hashes the chunk; at the end of its file the hash is offered to the verification, if
// the file did not change while it was read: then the copies may hold something else.
void SharedSourcePass::FinishChunk(const SourceChunk& chunk) {
    if (file_->hash)
        file_->hash->Add(chunk.Data(), chunk.size);
    if (chunk.offset + chunk.size < file_->identity.size)
        return;
    struct stat info {};
    if (file_->hash && ::fstat(file_->fd.Get(), &info) == 0 &&
        SourceFileIdentity::Of(info) == file_->identity)
        project_->OfferSourceFileHash(chunk.index, file_->hash->Text());
    file_.reset();
}

SourcePlace SharedSourcePass::After(const SourceChunk& chunk) const {
    const int64_t end = chunk.offset + chunk.size;
    if (end < chunk.file.size)
        return {chunk.index, end};
    return {NextCopied(chunk.index), 0};
}

int SharedSourcePass::NextCopied(int index) const {
    const int count = int(project_->FSourceList.size());
    int next = index + 1;
    while (next < count && !IsCopiedFile(*project_->SourceItem(next)))
        ++next;
    return next;
}

int64_t SharedSourcePass::ChunkSizeAt(SourcePlace place) const {
    if (place.index >= int(project_->FSourceList.size()))
        return 0;
    return std::clamp<int64_t>(project_->SourceItem(place.index)->FileSize - place.offset, 0,
                               kSourceChunkBytes);
}

SourcePassMember::SourcePassMember(std::shared_ptr<SharedSourcePass> pass,
                                   std::function<bool()> stopped)
    : pass_(std::move(pass)), stopped_(std::move(stopped)), id_(pass_->Join()) {}

SourcePassMember::~SourcePassMember() {
    pass_->Leave(id_);
}

SharedChunkFn SourcePassMember::ChunksOf(int index) {
    return [this, index](int64_t offset) { return pass_->Take(id_, {index, offset}, stopped_); };
}

} // namespace talvo
