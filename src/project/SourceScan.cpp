// The folder scan: the files of each file specification, found by its pattern in its
// source folder and the sub-folders below, each with its first target path.
#include "project/TalvoProject.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <QDir>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

namespace talvo {

namespace {

struct FolderEntry {
    QString name;
    QString key; // the name folded, for sorting
    bool isFolder = false;
    int64_t size = 0;
    QDateTime time;
};

// File times as the file systems of removable drives keep them: local time with the
// seconds rounded down to an even number. The offset comes from localtime_r, which, unlike
// a conversion through the time zone database each time, costs no system call per file.
QDateTime EvenSecondLocalTime(const struct stat& st) {
    const time_t seconds = st.st_mtim.tv_sec - ((st.st_mtim.tv_sec % 2) + 2) % 2;
    struct tm local {};
    localtime_r(&seconds, &local);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

// The visible entries of a folder, files first and then folders, each in ASCII-folded
// name order, so that they reach the source list in its own order. Hidden entries are
// those whose name starts with "."; links are followed, other special files left out.
QList<FolderEntry> ListFolder(const QString& folder, bool includeHidden) {
    QList<FolderEntry> files;
    QList<FolderEntry> folders;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = opendir(path.constData());
    if (!dir)
        return {};
    while (const dirent* d = readdir(dir)) {
        const QString name = QFile::decodeName(d->d_name);
        if (name == u"." || name == u"..")
            continue;
        if (name.startsWith(u'.') && !includeHidden)
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, 0) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            folders.append({name, AsciiLower(name), true, 0, {}});
        else if (S_ISREG(st.st_mode))
            files.append(
                {name, AsciiLower(name), false, int64_t(st.st_size), EvenSecondLocalTime(st)});
    }
    closedir(dir);
    const auto byName = [](const FolderEntry& a, const FolderEntry& b) { return a.key < b.key; };
    std::stable_sort(files.begin(), files.end(), byName);
    std::stable_sort(folders.begin(), folders.end(), byName);
    return files + folders;
}

QString NativeSource(const QString& path) {
    return QString(path).replace(u'\\', u'/');
}

QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString WithBackslash(const QString& target) {
    return EndsWithPathDelimiter(target) ? target : target + u'\\';
}

} // namespace

bool TTalvoProject::AddToSourceList(int fileSpecId, TFileSpecRec& spec) {
    spec.DirCount = 0;
    spec.FileCount = 0;
    spec.TrackCount = 0;
    spec.TotalSize = 0;
    return AddFilesToSourceList(fileSpecId, spec, QString());
}

bool TTalvoProject::AddFilesToSourceList(int fileSpecId, TFileSpecRec& spec,
                                         const QString& subDir) {
    QString pattern = ResolvePath(GetFileDir(), NativeSource(spec.FullSourceSpec(subDir)));
    QString folder;
    if (QFileInfo(pattern).isDir()) {
        folder = WithSlash(pattern);
        pattern = folder + QStringLiteral("*.*");
    } else {
        folder = pattern.left(pattern.lastIndexOf(u'/') + 1);
    }
    bool added = false;
    if (!PathRoot(pattern).isEmpty())
        ScanFolder(fileSpecId, spec, subDir, folder, pattern, added);
    if (added)
        return true;
    if (!FIncludeEmptyDirs) {
        ReportEmptyFolderExclusion(folder);
        return false;
    }
    const QString target =
        FullTargetPath(pattern, QString(), WithBackslash(spec.FullTargetSpec(subDir)), subDir);
    if (target == u"\\")
        return false;
    spec.DirCount += 1;
    return AddSourcePath(fileSpecId, folder, target, 0, QDateTime(), QString(), false, false);
}

void TTalvoProject::ScanFolder(int fileSpecId, TFileSpecRec& spec, const QString& subDir,
                               const QString& folder, const QString& pattern, bool& added) {
    // A ";" in a name must not split the pattern into several.
    const QString namePattern = pattern.mid(folder.size()).replace(u';', u'?');
    QList<FolderEntry> entries = ListFolder(folder, FIncludeHiddenFiles);
    entries.removeIf([&](const FolderEntry& e) { return !MatchesWildcard(namePattern, e.name); });
    if (!entries.isEmpty())
        spec.DirCount += 1;
    const QString targetSpec = spec.FullTargetSpec(subDir);
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            added = AddFilesToSourceList(fileSpecId, spec, PathJoin(subDir, entry.name)) || added;
            continue;
        }
        const QString target = FullTargetPath(pattern, entry.name, targetSpec, subDir);
        added = AddSourcePath(fileSpecId, folder + entry.name, target, entry.size, entry.time,
                              QString(), false, false) ||
                added;
    }
}

QString TTalvoProject::FullTargetPath(const QString& sourceSpec, const QString& sourceName,
                                      const QString& targetSpec, const QString& subDir) {
    QString source;
    QString result;
    if (sourceSpec.contains(u'*') || sourceSpec.contains(u'?') || targetSpec.isEmpty() ||
        EndsWithPathDelimiter(targetSpec)) {
        const qsizetype at = std::max(sourceSpec.lastIndexOf(u'/'), sourceSpec.lastIndexOf(u'\\'));
        source = PathJoin(sourceSpec.left(at + 1), sourceName);
        result = PathJoin(targetSpec, sourceName);
    } else {
        source = sourceSpec;
        result = targetSpec;
    }
    if (RewritePath(source)) {
        // The rewritten path replaces everything below the specification's own folder.
        const QString folderTarget = PathJoinDir(targetSpec, QString());
        const QString subFolder = subDir.isEmpty() ? QString() : PathJoinDir(subDir, QString());
        result = PathJoin(folderTarget.left(folderTarget.size() - subFolder.size()), source);
    }
    return result;
}

} // namespace talvo
