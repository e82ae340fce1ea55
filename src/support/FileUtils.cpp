#include "support/FileUtils.h"

#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {

namespace {

// Hidden entries are those whose name starts with "."; there is no system attribute, so
// QDir's default filters (no Hidden, no System) leave out exactly what must not count.
QFileInfoList VisibleEntries(const QString& folder, QDir::Filters kinds) {
    return QDir(folder).entryInfoList(kinds | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool AddOwnerWrite(const QByteArray& path, mode_t expectedType) {
    struct stat st;
    if (lstat(path.constData(), &st) != 0 || (st.st_mode & S_IFMT) != expectedType)
        return false;
    return (st.st_mode & S_IWUSR) || chmod(path.constData(), st.st_mode | S_IWUSR) == 0;
}

void CountTree(const QString& folder, bool recurse, int& files, int& folders) {
    for (const QFileInfo& entry : VisibleEntries(folder, QDir::Files | QDir::Dirs)) {
        if (entry.isDir()) {
            ++folders;
            // A linked folder counts but is not entered: a link back up would never end.
            if (recurse && !entry.isSymLink())
                CountTree(entry.filePath(), recurse, files, folders);
        } else if (!IsSkipFile(entry.fileName())) {
            ++files;
        }
    }
}

} // namespace

bool IsSkipFile(const QString& name) {
    static const QStringList skipFiles =
        QStringLiteral("Thumbs.db|._.DS_Store|.DS_Store").split(u'|');
    for (const QString& entry : skipFiles) {
        if (SameText(name, entry.trimmed()))
            return true;
    }
    return false;
}

int CountFiles(const QString& pattern) {
    const qsizetype slash = pattern.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    const QString namePattern = pattern.mid(slash + 1);
    int count = 0;
    for (const QFileInfo& entry : VisibleEntries(folder, QDir::Files)) {
        const QString name = entry.fileName();
        if (MatchesWildcard(namePattern, name) && !IsSkipFile(name))
            ++count;
    }
    return count;
}

void CountFilesAndFolders(const QString& folder, bool recurse, int& files, int& folders) {
    files = 0;
    folders = 0;
    CountTree(folder, recurse, files, folders);
}

bool FolderIsEmpty(const QString& folder) {
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : names) {
        if (!IsSkipFile(name))
            return false;
    }
    return true;
}

// Owner write permission stands in for the read-only attribute. A link is never changed:
// chmod would reach through it to whatever it points at.
bool DeleteFileForced(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    AddOwnerWrite(path, S_IFREG);
    return unlink(path.constData()) == 0;
}

bool RemoveFolderForced(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    AddOwnerWrite(path, S_IFDIR);
    return rmdir(path.constData()) == 0;
}

namespace {

int64_t ModifiedMsecs(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

} // namespace

QDateTime LocalDateTime(int64_t msecsSinceEpoch) {
    const time_t seconds = time_t(msecsSinceEpoch / 1000 - (msecsSinceEpoch % 1000 < 0 ? 1 : 0));
    struct tm local {};
    localtime_r(&seconds, &local);
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

QDateTime FileTimeOrZero(const QString& file) {
    const QFileInfo info(file);
    return info.exists() ? info.lastModified() : QDateTime();
}

std::optional<FileFacts> RegularFileFacts(const struct stat& st) {
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    return FileFacts{int64_t(st.st_size), LocalDateTime(ModifiedMsecs(st))};
}

std::optional<FileFacts> RegularFileFacts(const QString& file) {
    struct stat st {};
    if (stat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    return RegularFileFacts(st);
}

int SetFileTimeFrom(const QString& target, const QString& source) {
    struct stat st;
    if (stat(QFile::encodeName(source).constData(), &st) != 0)
        return 2;
    // Both times: the FUSE driver for FAT ignores a change that leaves one of them out.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0) != 0)
        return errno;
    return 0;
}

QString ProgramVersion() {
#ifdef TALVO_VERSION
    // The build numbers releases major.minor.release; the build number is always 0.
    return QStringLiteral(TALVO_VERSION ".0");
#else
    return QString();
#endif
}

} // namespace talvo
