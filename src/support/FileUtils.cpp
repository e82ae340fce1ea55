#include "support/FileUtils.h"

#include "support/FileNameBytes.h"
#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talvo {

namespace {

struct FolderEntry {
    QString name;
    bool folder = false;
    bool link = false;
};

enum class Entries { Content, All };

// The entries of a folder, read by their bytes so that a name in no valid UTF-8 is found
// again. Content is what a walk counts: no hidden entry (its name starts with "."), there
// being no hidden attribute, and only files and folders (links followed), there being no
// system attribute either.
std::vector<FolderEntry> EntriesOf(const QString& folder, Entries which) {
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(EncodeFileName(folder).constData()),
                                                  &closedir);
    if (!dir)
        return entries;
    while (const dirent* d = readdir(dir.get())) {
        if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0)
            continue;
        if (which == Entries::Content && d->d_name[0] == '.')
            continue;
        struct stat st {};
        const bool known = fstatat(dirfd(dir.get()), d->d_name, &st, 0) == 0;
        const bool isFolder = known && S_ISDIR(st.st_mode);
        if (which == Entries::Content && !isFolder && !(known && S_ISREG(st.st_mode)))
            continue;
        struct stat own {};
        const bool link = isFolder &&
                          fstatat(dirfd(dir.get()), d->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISLNK(own.st_mode);
        entries.push_back({DecodeFileName(d->d_name), isFolder, link});
    }
    return entries;
}

bool AddOwnerWrite(const QByteArray& path, mode_t expectedType) {
    struct stat st;
    if (lstat(path.constData(), &st) != 0 || (st.st_mode & S_IFMT) != expectedType)
        return false;
    return (st.st_mode & S_IWUSR) || chmod(path.constData(), st.st_mode | S_IWUSR) == 0;
}

void CountTree(const QString& folder, bool recurse, int& files, int& folders) {
    for (const FolderEntry& entry : EntriesOf(folder, Entries::Content)) {
        if (entry.folder) {
            ++folders;
            // A linked folder counts but is not entered: a link back up would never end.
            if (recurse && !entry.link)
                CountTree(folder + u'/' + entry.name, recurse, files, folders);
        } else if (!IsSkipFile(entry.name)) {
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
    for (const FolderEntry& entry : EntriesOf(folder, Entries::Content)) {
        if (!entry.folder && MatchesWildcard(namePattern, entry.name) && !IsSkipFile(entry.name))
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
    const std::vector<FolderEntry> entries = EntriesOf(folder, Entries::All);
    return std::all_of(entries.begin(), entries.end(),
                       [](const FolderEntry& entry) { return IsSkipFile(entry.name); });
}

// Owner write permission stands in for the read-only attribute. A link is never changed:
// chmod would reach through it to whatever it points at.
bool DeleteFileForced(const QString& file) {
    const QByteArray path = EncodeFileName(file);
    AddOwnerWrite(path, S_IFREG);
    return unlink(path.constData()) == 0;
}

bool RemoveFolderForced(const QString& folder) {
    const QByteArray path = EncodeFileName(folder);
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
    struct stat st {};
    if (stat(EncodeFileName(file).constData(), &st) != 0)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(ModifiedMsecs(st));
}

bool PathExists(const QString& path) {
    struct stat st {};
    return stat(EncodeFileName(path).constData(), &st) == 0;
}

bool IsFolder(const QString& path) {
    struct stat st {};
    return stat(EncodeFileName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileFacts> RegularFileFacts(const struct stat& st) {
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    return FileFacts{int64_t(st.st_size), LocalDateTime(ModifiedMsecs(st))};
}

std::optional<FileFacts> RegularFileFacts(const QString& file) {
    struct stat st {};
    if (stat(EncodeFileName(file).constData(), &st) != 0)
        return std::nullopt;
    return RegularFileFacts(st);
}

int SetFileTimeFrom(const QString& target, const QString& source) {
    struct stat st;
    if (stat(EncodeFileName(source).constData(), &st) != 0)
        return 2;
    // Both times: the FUSE driver for FAT ignores a change that leaves one of them out.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (utimensat(AT_FDCWD, EncodeFileName(target).constData(), times, 0) != 0)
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
