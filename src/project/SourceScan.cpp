// The folder scan: the files of each file specification, found by its pattern in its
// source folder and the sub-folders below, each with its first target path.
#include "project/FolderListing.h"
#include "project/TalvoProject.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <QFileInfo>

namespace talvo {

namespace {

QString NativeSource(const QString& path) {
    return QString(path).replace(u'\\', u'/');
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
        folder = WithTrailingSlash(pattern);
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
                              QString(), PathIsAutoCopyFile(target), false) ||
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
        // The rewritten path replaces everything below the file specification's own target
        // folder.
        const QString folderTarget = PathJoinDir(targetSpec, QString());
        const QString subFolder = subDir.isEmpty() ? QString() : PathJoinDir(subDir, QString());
        result = PathJoin(folderTarget.left(folderTarget.size() - subFolder.size()), source);
    }
    return result;
}

} // namespace talvo
