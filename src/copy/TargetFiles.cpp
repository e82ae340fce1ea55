/*
 * Finds target files through one cached folder descriptor. Find opens a file's folder only when it
 * differs from the last one, stats the name without following a link, and remembers the name.
 * OpenFound then opens that same name and checks that it is still the inode Find saw, and
 * ChangedSince compares the open file with those facts. OpenFound depends on the folder and name
 * left by the latest Find, so it must follow Find for the same target.
 */
#include "copy/TargetFiles.h"

#include "support/FileNameBytes.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

namespace talvo {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

TargetFiles::TargetFiles(const QString& drivePath) : drivePath_(drivePath), tree_(drivePath) {}

bool TargetFiles::HasFolder(const QString& folder) const {
    // The destination's own path is cut off, so the tree is asked for a path relative to its top.
    // O_PATH opens the folder only to look it up.
    return tree_.OpenFolder(EncodeFileName(folder.mid(drivePath_.size())), O_PATH).IsValid();
}

std::optional<struct stat> TargetFiles::Find(const QString& target) {
    const QByteArray path = EncodeFileName(target.mid(drivePath_.size()));
    // For "Music/a.mp3", nameStart is 6: folder "Music/", name "a.mp3". A file at the top gives an
    // empty folder.
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const QByteArray folder = path.left(nameStart);
    // A folder that failed to open stays cached as invalid, so the following files of that folder
    // fail without another attempt.
    if (!folder_ || folder != folderPath_) {
        folderPath_ = folder;
        folder_.emplace(tree_.OpenFolder(folder, O_PATH));
    }
    name_ = path.mid(nameStart);
    struct stat info {};
    // A link where the target belongs is stat'ed itself, is no regular file, and so counts as
    // missing.
    if (!folder_->IsValid() ||
        fstatat(folder_->Get(), name_.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    return info;
}

// Never waits: should a pipe have taken the file's place, opening it must not hang.
FileDescriptor TargetFiles::OpenFound(const struct stat& found) const {
    if (!folder_ || !folder_->IsValid()) {
        errno = ENOENT;
        return FileDescriptor(-1);
    }
    FileDescriptor file(
        openat(folder_->Get(), name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    // A failed openat is returned as it is, with openat's errno. An open file that is another
    // device or inode than found gives ESTALE.
    if (file.IsValid() && (fstat(file.Get(), &opened) != 0 || !SameFile(opened, found))) {
        errno = ESTALE;
        return FileDescriptor(-1);
    }
    return file;
}

bool ChangedSince(int fd, const struct stat& found) {
    struct stat now {};
    // Compares only the size and the modification time; a failing fstat counts as changed.
    return fstat(fd, &now) != 0 || now.st_size != found.st_size ||
           !SameTime(now.st_mtim, found.st_mtim);
}

} // namespace talvo
