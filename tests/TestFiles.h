#pragma once
// Small helpers for tests that work on real files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::test {

inline void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// A file named by the system's bytes, which need not be UTF-8 (a Latin-1 library), with
// its folders; whether it was written.
inline bool WriteFileBytes(const QByteArray& path, const QByteArray& content) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        mkdir(path.left(slash).constData(), 0755);
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        fd >= 0 && write(fd, content.constData(), size_t(content.size())) == content.size();
    if (fd >= 0)
        close(fd);
    return written;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// depth folders named name below root, opened one inside the other as no path that long
// can be, with a one-byte file at the bottom. The path of the bottom folder, or an empty
// text when the tree could not be made.
inline QString MakeDeepTree(const QString& root, const QByteArray& name, int depth,
                            const QByteArray& file) {
    QDir().mkpath(root);
    int folder = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    QString bottom = root;
    for (int level = 0; level < depth && folder >= 0; ++level) {
        const bool made = mkdirat(folder, name.constData(), 0755) == 0;
        const int inner = made ? openat(folder, name.constData(), O_RDONLY | O_DIRECTORY) : -1;
        close(folder);
        folder = inner;
        bottom += u'/' + QString::fromUtf8(name);
    }
    const int fd = folder >= 0 ? openat(folder, file.constData(), O_WRONLY | O_CREAT, 0644) : -1;
    const bool written = fd >= 0 && write(fd, "x", 1) == 1;
    if (fd >= 0)
        close(fd);
    if (folder >= 0)
        close(folder);
    return written ? bottom : QString();
}

} // namespace talvo::test

#include <csignal>
#include <sys/resource.h>

namespace talvo::test {

// Makes every write past 'bytes' in a file fail with EFBIG, as on a full disk, for the
// lifetime of the object (also for root, whom permissions do not stop).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

} // namespace talvo::test
