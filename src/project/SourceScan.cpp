// The folder scan: the files of each file specification, found by its pattern in its
// source folder and the sub-folders below, each with its first target path.
// The walk keeps its own stack of folder levels instead of recursing, holding each level's
// folder open, so that neither the depth of a tree nor the length of its paths can exhaust
// the stack or the system's path limit.
#include "project/SourceFolders.h"
#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <cstring>

namespace talvo {

namespace {

// Deeper than any destination can hold a folder.
constexpr int kMaxFolderLevels = 255;

QString WithBackslash(const QString& target) {
    return EndsWithPathDelimiter(target) ? target : target + u'\\';
}

} // namespace

// One folder of a file specification being walked.
struct TTalvoProject::ScanLevel {
    QString subDir;  // below the specification's folder, joined as target paths are
    QString folder;  // native, with a trailing "/"
    QString pattern; // folder + the specification's name pattern
    std::optional<OpenFolder> open;
    QStringList subFolders; // matching sub-folders still to walk
    qsizetype next = 0;
    bool added = false;
    bool unreadable = false;
};

// A ";" in a name must not split the pattern into several.
QString TTalvoProject::NamePattern(const ScanLevel& level) {
    return level.pattern.mid(level.folder.size()).replace(u';', u'?');
}

bool TTalvoProject::AddToSourceList(int fileSpecId, TFileSpecRec& spec) {
    spec.DirCount = 0;
    spec.FileCount = 0;
    spec.TrackCount = 0;
    spec.TotalSize = 0;
    QString why;
    if (!TargetPathFits(spec.FullTargetSpec(QString()), &why)) {
        ReportMessage(Msg::TargetTooLong, {spec.SourceSpec(), why});
        return false;
    }
    return AddFilesToSourceList(fileSpecId, spec, QString());
}

bool TTalvoProject::AddFilesToSourceList(int fileSpecId, TFileSpecRec& spec,
                                         const QString& subDir) {
    if (!fScanFolders)
        fScanFolders = std::make_unique<SourceFolders>();
    std::vector<ScanLevel> levels;
    levels.push_back(FirstScanLevel(spec, subDir));
    // A pattern that can select folders walks a tree: read it on every core first.
    const QString namePattern = NamePattern(levels.back());
    if (levels.back().open && (namePattern.contains(u'*') || namePattern.contains(u'?')))
        fScanFolders->Prefetch(levels.back().folder, namePattern, FIncludeHiddenFiles,
                               kMaxFolderLevels - 1);
    ListScanLevel(fileSpecId, spec, levels.back());
    bool added = false;
    while (!levels.empty()) {
        ScanLevel& level = levels.back();
        if (level.next < level.subFolders.size()) {
            const QString name = level.subFolders[level.next++];
            std::optional<ScanLevel> child = ChildScanLevel(spec, levels, name);
            if (child) {
                levels.push_back(std::move(*child));
                ListScanLevel(fileSpecId, spec, levels.back());
            }
            continue;
        }
        const bool levelAdded = FinishScanLevel(fileSpecId, spec, level);
        levels.pop_back();
        if (levels.empty())
            added = levelAdded;
        else
            levels.back().added = levelAdded || levels.back().added;
    }
    return added;
}

// The specification's own folder, or its sub-folder subDir: the pattern's folder, or the
// folder the pattern names.
TTalvoProject::ScanLevel TTalvoProject::FirstScanLevel(const TFileSpecRec& spec,
                                                       const QString& subDir) {
    ScanLevel level;
    level.subDir = subDir;
    level.pattern = ResolvePath(GetFileDir(), BackslashToForward(spec.FullSourceSpec(subDir)));
    // A relative pattern (a relative source of an unsaved project) finds nothing.
    if (PathRoot(level.pattern).isEmpty()) {
        level.folder = IsFolder(level.pattern)
                           ? WithTrailingSlash(level.pattern)
                           : level.pattern.left(level.pattern.lastIndexOf(u'/') + 1);
        return level;
    }
    level.open = fScanFolders->Open(level.pattern);
    if (level.open) {
        level.folder = WithTrailingSlash(level.pattern);
        level.pattern = level.folder + QStringLiteral("*.*");
        return level;
    }
    level.folder = level.pattern.left(level.pattern.lastIndexOf(u'/') + 1);
    level.open = fScanFolders->Open(level.folder);
    // A folder that is not there contributes nothing, as an empty one does.
    if (!level.open && errno != ENOENT && errno != ENOTDIR) {
        level.unreadable = true;
        ReportSourceReadFailure(level.folder, errno);
    }
    return level;
}

// The sub-folder name of the innermost level, or nothing when it must not or cannot be
// walked (which is reported).
std::optional<TTalvoProject::ScanLevel>
TTalvoProject::ChildScanLevel(const TFileSpecRec& spec, const std::vector<ScanLevel>& levels,
                              const QString& name) {
    const ScanLevel& parent = levels.back();
    const QString folder = parent.folder + name + u'/';
    if (int(levels.size()) >= kMaxFolderLevels) {
        ReportMessage(Msg::SourceTooDeep, {folder, kMaxFolderLevels});
        FSourceReadFailures.push_back({folder, ELOOP});
        return std::nullopt;
    }
    std::optional<OpenFolder> open = SourceFolders::OpenChild(*parent.open, name);
    if (!open) {
        ReportSourceReadFailure(folder, errno);
        return std::nullopt;
    }
    ScanLevel level;
    level.subDir = PathJoin(parent.subDir, name);
    level.folder = folder;
    // The specification's name may itself name a folder at this level.
    if (std::optional<OpenFolder> named = SourceFolders::OpenChild(*open, spec.FSourceSpec)) {
        level.folder += spec.FSourceSpec + u'/';
        open = std::move(named);
        level.pattern = level.folder + QStringLiteral("*.*");
    } else {
        level.pattern = level.folder + spec.FSourceSpec;
    }
    for (const ScanLevel& walked : levels) {
        if (walked.open && walked.open->Id() == open->Id()) {
            ReportMessage(Msg::LinkLoop, {level.folder, walked.folder});
            return std::nullopt;
        }
    }
    if (HasEscapedBytes(name))
        ReportNameNotUtf8(folder, Windows1252Name(spec.FullTargetSpec(level.subDir)));
    level.open = std::move(open);
    return level;
}

// Adds the level's files and notes its sub-folders.
void TTalvoProject::ListScanLevel(int fileSpecId, TFileSpecRec& spec, ScanLevel& level) {
    if (!level.open)
        return;
    const QString namePattern = NamePattern(level);
    int error = 0;
    const QList<SourceEntry> entries =
        fScanFolders->Matching(*level.open, namePattern, FIncludeHiddenFiles, &error);
    if (error != 0) {
        level.unreadable = true;
        ReportSourceReadFailure(level.folder, error);
    }
    const QString targetSpec = spec.FullTargetSpec(level.subDir);
    bool found = false;
    for (const SourceEntry& entry : entries) {
        switch (entry.kind) {
        case SourceEntry::Kind::Folder:
            found = true;
            level.subFolders.append(entry.name);
            break;
        case SourceEntry::Kind::File: {
            found = true;
            const QString target =
                FullTargetPath(level.pattern, entry.name, targetSpec, level.subDir);
            QString source;
            source.reserve(level.folder.size() + entry.name.size());
            source += level.folder;
            source += entry.name;
            if (HasEscapedBytes(entry.name))
                ReportNameNotUtf8(source, target);
            level.added = AddSourcePath(fileSpecId, source, target, entry.size, entry.time,
                                        QString(), PathIsAutoCopyFile(target), false) ||
                          level.added;
            break;
        }
        default:
            ReportSourceReadFailure(level.folder + entry.name, entry.error);
            break;
        }
    }
    if (found)
        spec.DirCount += 1;
}

// The level and everything below it are walked: a folder that contributed nothing is left
// out, or kept as an empty folder. Whether anything was added.
bool TTalvoProject::FinishScanLevel(int fileSpecId, TFileSpecRec& spec, const ScanLevel& level) {
    if (level.added || level.unreadable)
        return level.added;
    if (!FIncludeEmptyDirs) {
        ReportEmptyFolderExclusion(level.folder);
        return false;
    }
    const QString target = FullTargetPath(
        level.pattern, QString(), WithBackslash(spec.FullTargetSpec(level.subDir)), level.subDir);
    if (target == u"\\")
        return false;
    spec.DirCount += 1;
    return AddSourcePath(fileSpecId, level.folder, target, 0, QDateTime(), QString(), false, false);
}

void TTalvoProject::ReportSourceReadFailure(const QString& path, int error) {
    FSourceReadFailures.push_back({path, error});
    ReportMessage(Msg::SourceUnreadable, {path, QString::fromLocal8Bit(strerror(error))});
}

// The drive stores names in UTF-16: a source name in no valid UTF-8 gives its target the
// characters an old library meant by its bytes, and the rewrite rules see them too.
QString TTalvoProject::FullTargetPath(const QString& sourceSpec, const QString& sourceName,
                                      const QString& targetSpec, const QString& subDir) {
    const QString name = Windows1252Name(sourceName);
    const QString targetFolder = Windows1252Name(targetSpec);
    QString source;
    QString result;
    const bool rewrites = !fSourceRewriteSet.IsEmpty();
    if (sourceSpec.contains(u'*') || sourceSpec.contains(u'?') || targetSpec.isEmpty() ||
        EndsWithPathDelimiter(targetSpec)) {
        if (rewrites) {
            const qsizetype at =
                std::max(sourceSpec.lastIndexOf(u'/'), sourceSpec.lastIndexOf(u'\\'));
            source = PathJoin(Windows1252Name(sourceSpec.left(at + 1)), name);
        }
        result = PathJoin(targetFolder, name);
    } else {
        source = Windows1252Name(sourceSpec);
        result = targetFolder;
    }
    if (rewrites && RewritePath(source)) {
        // The rewritten path replaces everything below the file specification's own target
        // folder.
        const QString folderTarget = PathJoinDir(targetFolder, QString());
        const QString subFolder = subDir.isEmpty() ? QString() : PathJoinDir(subDir, QString());
        result = PathJoin(folderTarget.left(folderTarget.size() - subFolder.size()), source);
    }
    return result;
}

} // namespace talvo
