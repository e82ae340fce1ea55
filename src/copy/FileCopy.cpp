#include "copy/FileCopy.h"

#include "support/FileDescriptor.h"
#include "support/FileNameBytes.h"
#include "support/LongPaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace talvo {

namespace {

constexpr int64_t kChunkBytes = 8 * 1024 * 1024;

// Errors by which the kernel declines to copy between this pair of files itself.
bool KernelDeclines(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Bytes the kernel copied from the current offsets, up to 'bytes'; fewer when it stopped
// early or declined (the caller goes on without it); -errno on a real failure.
int64_t CopyInKernel(int from, int to, int64_t bytes) {
    int64_t copied = 0;
    while (copied < bytes) {
        const ssize_t done =
            ::copy_file_range(from, nullptr, to, nullptr, size_t(bytes - copied), 0);
        if (done > 0)
            copied += done;
        else if (done == 0 || KernelDeclines(errno))
            break;
        else if (errno != EINTR)
            return -errno;
    }
    return copied;
}

// Writes all of data; 0 or errno.
int WriteAll(int to, const char* data, int64_t size) {
    while (size > 0) {
        const ssize_t written = ::write(to, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= written;
    }
    return 0;
}

// Moves chunks from source to target: in the kernel while it agrees to, through a buffer
// of our own from the first time it declines.
class ChunkMover {
public:
    ChunkMover(int from, int to) : from_(from), to_(to) {}

    // Bytes moved, up to 'bytes' (fewer only at the end of the source), or -errno.
    int64_t Move(int64_t bytes) {
        int64_t moved = 0;
        if (inKernel_) {
            moved = CopyInKernel(from_, to_, bytes);
            if (moved < 0)
                return moved;
            inKernel_ = moved == bytes;
        }
        if (moved == bytes)
            return moved;
        const int64_t rest = CopyThroughBuffer(bytes - moved);
        return rest < 0 ? rest : moved + rest;
    }

private:
    int64_t CopyThroughBuffer(int64_t bytes) {
        if (!buffer_)
            buffer_ = std::make_unique_for_overwrite<char[]>(size_t(kChunkBytes));
        int64_t copied = 0;
        while (copied < bytes) {
            const ssize_t got = ::read(from_, buffer_.get(), size_t(bytes - copied));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got < 0 ? -errno : copied;
            if (const int error = WriteAll(to_, buffer_.get(), got))
                return -error;
            copied += got;
        }
        return copied;
    }

    int from_;
    int to_;
    bool inKernel_ = true;
    std::unique_ptr<char[]> buffer_;
};

// The bytes at 'done', from a chunk another copy's reading shared when there is one for
// this very file, else from the source itself. Bytes moved or -errno.
int64_t MoveNext(ChunkMover& mover, int from, int to, int64_t done, int64_t wanted,
                 const SourceFileIdentity& file, const SharedChunkFn& shared) {
    if (!shared)
        return mover.Move(wanted);
    if (const std::shared_ptr<const SourceChunk> chunk = shared(done);
        chunk && chunk->file == file && chunk->offset == done && chunk->size > 0) {
        const int64_t size = std::min(chunk->size, wanted);
        const int error = WriteAll(to, chunk->Data(), size);
        return error ? -error : size;
    }
    // Shared chunks leave the source's offset behind.
    if (::lseek(from, done, SEEK_SET) < 0)
        return -errno;
    return mover.Move(wanted);
}

int CopyContent(int from, int to, const struct stat& source, const CopyProgressFn& progress,
                const SharedChunkFn& shared) {
    ChunkMover mover(from, to);
    const SourceFileIdentity file = SourceFileIdentity::Of(source);
    const int64_t step = shared ? kSourceChunkBytes : kChunkBytes;
    for (int64_t done = 0; done < source.st_size;) {
        const int64_t moved =
            MoveNext(mover, from, to, done, std::min(step, source.st_size - done), file, shared);
        if (moved < 0)
            return int(-moved);
        if (moved == 0)
            break; // the source became shorter while it was copied
        done += moved;
        if (progress && !progress(done))
            return ECANCELED;
    }
    return 0;
}

constexpr int kTargetFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;

// Opens an existing target for writing, never through a symbolic link: a link found there
// is removed and a new file made in its place. Returns the descriptor or -1 with errno.
int OpenExistingTarget(const QByteArray& target) {
    const int fd = ::open(target.constData(), kTargetFlags, 0666);
    if (fd >= 0 || errno != ELOOP || ::unlink(target.constData()) != 0)
        return fd;
    return ::open(target.constData(), kTargetFlags | O_EXCL, 0666);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Empties the open target, which is only done once it is known not to be the source (the
// source's bytes would be gone before they were read). 0 or errno.
int EmptyTarget(int to, const struct stat& source) {
    struct stat target {};
    if (::fstat(to, &target) != 0)
        return errno;
    if (SameFile(source, target))
        return EINVAL;
    return target.st_size == 0 || ::ftruncate(to, 0) == 0 ? 0 : errno;
}

// The access time goes along: some FUSE drivers ignore a change that leaves it out. A file
// system that keeps no times of its own must still take the copy; verification notices a
// wrong time where the project asks for it.
void GiveSourceTimes(int to, const struct stat& source) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(to, times);
}

// Opens the target empty for writing: most targets are new files, which are empty and
// cannot be the source; only an existing one is looked at. Returns the descriptor or -1
// with errno.
int OpenEmptyTarget(const QByteArray& target, const struct stat& source) {
    const int made = ::open(target.constData(), kTargetFlags | O_EXCL, 0666);
    if (made >= 0 || errno != EEXIST)
        return made;
    const int existing = OpenExistingTarget(target);
    if (existing < 0)
        return -1;
    if (const int error = EmptyTarget(existing, source)) {
        ::close(existing);
        errno = error;
        return -1;
    }
    return existing;
}

int WriteTarget(const QByteArray& target, int from, const struct stat& source,
                const CopyProgressFn& progress, const SharedChunkFn& shared) {
    FileDescriptor to(OpenEmptyTarget(target, source));
    if (to.Get() < 0)
        return errno;
    int error = CopyContent(from, to.Get(), source, progress, shared);
    if (error == 0)
        GiveSourceTimes(to.Get(), source);
    const int closeError = to.Close();
    if (error == 0)
        error = closeError;
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

} // namespace

int CopyFileWithProgress(const QString& source, const QString& target,
                         const CopyProgressFn& progress, const SharedChunkFn& shared) {
    const FileDescriptor from = OpenAnyLength(source, O_RDONLY);
    if (from.Get() < 0)
        return errno;
    struct stat info {};
    if (::fstat(from.Get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return WriteTarget(EncodeFileName(target), from.Get(), info, progress, shared);
}

} // namespace talvo
