/*
 * Opens a path of any length. A path whose encoded form is shorter than PATH_MAX goes straight to
 * open(). A longer one is walked one component at a time, each folder opened with openat relative
 * to the descriptor of the folder before. Each intermediate descriptor closes when the next
 * replaces it, while the errno of a failing openat is kept.
 */
#include "support/LongPaths.h"

#include <QByteArray>
#include <QList>
#include <climits>

namespace talvo {

namespace {

// Opens each folder of the path below the one before it, then the last component with
// the caller's flags.
FileDescriptor OpenStepByStep(const QByteArray& path, int flags, mode_t mode) {
    const QList<QByteArray> components = path.split('/');
    FileDescriptor folder(path.startsWith('/') ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                               : ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Trailing empty components are skipped, so "a/b/" opens "b" last; "/" alone leaves last at 0
    // and opens "." in the root.
    qsizetype last = components.size() - 1;
    while (last > 0 && components[last].isEmpty())
        --last;
    for (qsizetype i = 0; i < last && folder.IsValid(); ++i) {
        if (components[i].isEmpty())
            continue;
        const int next =
            ::openat(folder.Get(), components[i].constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // errno is saved before the assignment, since closing the previous descriptor may
        // overwrite it.
        const int error = errno;
        folder = FileDescriptor(next);
        errno = error;
    }
    if (!folder.IsValid())
        return FileDescriptor(-1);
    const QByteArray name = components[last].isEmpty() ? QByteArray(".") : components[last];
    return FileDescriptor(::openat(folder.Get(), name.constData(), flags | O_CLOEXEC, mode));
}

} // namespace

FileDescriptor OpenAnyLength(const QString& path, int flags, mode_t mode) {
    const QByteArray encoded = EncodeFileName(path);
    // The size excludes the terminating NUL, so a path of exactly PATH_MAX bytes takes the
    // step-by-step route.
    if (encoded.size() < PATH_MAX)
        return FileDescriptor(::open(encoded.constData(), flags | O_CLOEXEC, mode));
    return OpenStepByStep(encoded, flags, mode);
}

} // namespace talvo
