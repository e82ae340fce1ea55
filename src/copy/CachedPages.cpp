/*
 * Implements the page-cache helpers with POSIX calls on a descriptor opened read-only. syncfs
 * writes out a whole file system, and a device node gets fdatasync before its pages are dropped.
 * Each helper returns 0 or an errno, including when the path cannot be opened.
 */
#include "copy/CachedPages.h"

#include "support/FileDescriptor.h"

namespace talvo {

namespace {

// Runs action (returning 0 or errno) on the path opened for reading; 0 or errno.
template <typename Action> int WithOpenFile(const QString& path, Action action) {
    const FileDescriptor file(path, O_RDONLY);
    return file.IsValid() ? action(file.Get()) : errno;
}

int ErrorOf(int result) {
    return result == 0 ? 0 : errno;
}

int DropAll(int fd) {
    // Offset and length 0 cover the whole file; posix_fadvise returns the error number itself
    // instead of setting errno.
    return ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

} // namespace

int FlushFileSystem(const QString& path) {
    return WithOpenFile(path, [](int fd) { return ErrorOf(::syncfs(fd)); });
}

int DropCachedPages(const QString& file) {
    return WithOpenFile(file, DropAll);
}

int DropCachedPages(int fd) {
    return DropAll(fd);
}

int DropDeviceCache(const QString& deviceNode) {
    return WithOpenFile(deviceNode, [](int fd) {
        const int error = ErrorOf(::fdatasync(fd));
        return error != 0 ? error : DropAll(fd);
    });
}

} // namespace talvo
