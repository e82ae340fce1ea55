/*
 * Splits a project's source and target specifications into a folder part and a name part, and
 * joins them back, with a sub-folder inserted between them for the full forms. The target's split
 * depends on whether the joined source holds a wildcard, so the source must be set first.
 */
#include "project/FileSpecRec.h"

#include "support/FileUtils.h"
#include "support/NameCleaning.h"
#include "support/PathUtils.h"

namespace talvo {

namespace {

// Either delimiter counts; with none, -1 makes FolderPart empty and NamePart the whole text.
qsizetype LastDelimiter(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString FolderPart(const QString& path) {
    return path.left(LastDelimiter(path) + 1);
}
QString NamePart(const QString& path) {
    return path.mid(LastDelimiter(path) + 1);
}

bool NamesFolder(const QString& text, const QString& baseDir) {
    if (text.isEmpty())
        return false;
    // Backslashes become '/' before the text, resolved against baseDir, is tested as a folder.
    const QString native = QString(text).replace(u'\\', u'/');
    return IsFolder(ResolvePath(baseDir, native));
}

} // namespace

TFileSpecRec::TFileSpecRec(const QString& sourceSpec, const QString& targetSpec,
                           const QString& description, const QString& baseDir)
    : Description(description) {
    SetSourceSpec(sourceSpec, baseDir);
    // Runs after SetSourceSpec because SetTargetSpec reads SourceSpec().
    SetTargetSpec(StripDrive(targetSpec));
}

QString TFileSpecRec::SourceSpec() const {
    return PathJoin(FSourceDir, FSourceSpec);
}

void TFileSpecRec::SetSourceSpec(const QString& text, const QString& baseDir) {
    // A source naming an existing folder takes all its files with "*.*". Any other source keeps
    // its last component as the spec: "Music\a.mp3" keeps "a.mp3".
    if (NamesFolder(text, baseDir)) {
        FSourceDir = StripTrailingDelimiter(text);
        FSourceSpec = QStringLiteral("*.*");
    } else {
        FSourceDir = StripTrailingDelimiter(FolderPart(text));
        FSourceSpec = NamePart(text);
    }
}

QString TFileSpecRec::TargetSpec() const {
    return PathJoinDir(FTargetDir, FTargetSpec);
}

void TFileSpecRec::SetTargetSpec(const QString& text) {
    const QString v = CleanTargetSpec(text);
    const QString source = SourceSpec();
    // With a wildcard source or a target ending in a delimiter, the whole target is a folder and
    // the name part stays empty. Only a single-file source copied to a plain path takes the
    // target's name part as its new name.
    if (source.contains(u'*') || source.contains(u'?') || EndsWithPathDelimiter(v)) {
        FTargetDir = StripTrailingDelimiter(v);
        FTargetSpec.clear();
    } else {
        FTargetDir = StripTrailingDelimiter(FolderPart(v));
        FTargetSpec = NamePart(v);
    }
}

QString TFileSpecRec::FullSourceSpec(const QString& subDir) const {
    return PathJoin(PathJoin(FSourceDir, subDir), FSourceSpec);
}

QString TFileSpecRec::FullTargetSpec(const QString& subDir) const {
    return PathJoinDir(PathJoin(FTargetDir, subDir), FTargetSpec);
}

} // namespace talvo
