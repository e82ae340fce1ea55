#pragma once
// Owns a POSIX file descriptor and closes it when it goes.
#include "support/FileNameBytes.h"

#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace talvo {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Opens path (by its bytes, FileNameBytes.h) with open(2)'s flags (O_CLOEXEC is always
    // added); invalid on failure, with errno set.
    FileDescriptor(const QString& path, int flags, mode_t mode = 0)
        : fd_(::open(EncodeFileName(path).constData(), flags | O_CLOEXEC, mode)) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    bool IsValid() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Hands the descriptor to a new owner (fdopendir, say), which closes it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now, so that errors reported at closing (FUSE drivers flush then) are seen:
    // 0 or errno.
    int Close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

} // namespace talvo
