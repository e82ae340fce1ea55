/*
 * Stores a project's records and derives the numbers and path pieces built from them. Progress
 * weights come from an entry's size and duplicate flag. Folder helpers split a backslash-joined
 * TargetDir. File records keep folder and name apart.
 */
#include "project/SourceRecords.h"

#include "support/PathUtils.h"

namespace talvo {

// DerivePath is declared after TargetPath, so it starts as the backslash form of the target.
TSourceRec::TSourceRec(int32_t fileSpecId, const QString& sourcePath, const QString& targetPath,
                       int64_t fileSize, const QDateTime& fileTime, const QString& fileHash,
                       bool exactTarget, bool injected)
    : FileSpecId(fileSpecId), SourcePath(sourcePath), TargetPath(ForwardToBackslash(targetPath)),
      DerivePath(TargetPath), FileSize(fileSize), FileTime(fileTime), FileHash(fileHash),
      ExactTarget(exactTarget), Injected(injected) {}

int64_t TSourceRec::ProgressForCopy() const {
    // One step per started 4 MiB plus a fixed 20. A 10 MiB file weighs 2 + 20 = 22, and a
    // duplicate weighs 0.
    return Duplicate ? 0 : FileSize / 4194304 + 20;
}

int64_t TSourceRec::ProgressForVerify(ContentCheck range, int hashMethod) const {
    if (Duplicate)
        return 0;
    // With whole-file hashing, the weight grows by (hashMethod + 2) per 80 MiB. With method 3, a
    // 160 MiB file adds 5 * 2 = 10. Multiplying before dividing keeps the fraction until the end.
    int64_t weight = NumberOf(range) + 1;
    if (range == ContentCheck::WholeFile)
        weight += int64_t(hashMethod + 2) * FileSize / 83886080;
    return weight;
}

namespace {

qsizetype LastBackslash(const QString& path) {
    return path.lastIndexOf(u'\\');
}

} // namespace

QString TSourceDirRec::TargetDirForRules() const {
    return TargetDir.isEmpty() ? QString() : TargetDir + u'\\';
}

QString TSourceDirRec::TargetDirForDisplay() const {
    return TargetDir + u'\\';
}

QString TSourceDirRec::TargetDirParent() const {
    // Keeps the trailing backslash: "A\B\C" gives "A\B\", and a name with no backslash gives an
    // empty string.
    return TargetDir.left(LastBackslash(TargetDir) + 1);
}

QString TSourceDirRec::ParentDir() const {
    const qsizetype at = LastBackslash(TargetDir);
    // "A\B\C" gives "A\B" with no trailing backslash.
    return at < 0 ? QString() : TargetDir.left(at);
}

QString TSourceDirRec::LastDir() const {
    // With no backslash, the whole TargetDir is the last folder.
    return TargetDir.mid(LastBackslash(TargetDir) + 1);
}

QString TFileRec::FilePath() const {
    return PathJoin(FileDir, FileName);
}

void TFileRec::SetFilePath(const QString& path) {
    // Splits at the last delimiter of either kind. A path with none gives an empty FileDir and the
    // whole path as FileName.
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    FileDir = path.left(at + 1);
    FileName = path.mid(at + 1);
}

} // namespace talvo
