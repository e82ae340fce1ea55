// Content hashes of the source list: the comparison range of an entry, hashes of any
// file over that range, and the cached source hash that concurrent drive workers share.
#include "project/FileHasher.h"
#include "project/TalvoProject.h"
#include "support/PathUtils.h"

#include <QMutexLocker>
#include <algorithm>

namespace talvo {

int64_t TTalvoProject::BytesToCompare(int index) const {
    const int64_t limit = RangeByteLimit(FVerifyFileHash);
    if (limit < 0 || index < 0 || index >= int(FSourceList.size()))
        return limit;
    return std::min(limit, FSourceList[size_t(index)]->FileSize);
}

QString TTalvoProject::BytesExplain() const {
    switch (FVerifyFileHash) {
    case ContentCheck::First4KiB:
        return QStringLiteral(" in first 4KB");
    case ContentCheck::First512KiB:
        return QStringLiteral(" in first 512KB");
    default:
        return QString();
    }
}

QString TTalvoProject::CalcFileHash(int index, const QString& fileName) const {
    const FileHashResult result = HashFile(fileName, FHashMethod, BytesToCompare(index));
    if (!result.Ok())
        throw FileHashError(fileName, result.error);
    return result.hash;
}

QString TTalvoProject::CalcSourceFileHash(int index) const {
    if (index < 0 || index >= int(FSourceList.size()))
        return QString();
    return CalcFileHash(index, LongPathName(SourceItem(index)->SourcePath));
}

// Many workers verify the same entry at once: the first computes while the others wait
// on the entry's lock, so each source file is read once per source list. A failure leaves
// the cache empty, so a later request tries again.
QString TTalvoProject::GetSourceFileHash(int index) const {
    if (index < 0 || index >= int(FSourceList.size()) || BytesToCompare(index) == 0)
        return QString();
    TSourceRec& entry = *SourceItem(index);
    const QMutexLocker lock(&entry.RecordLock);
    if (entry.FileHash.isEmpty())
        entry.FileHash = CalcSourceFileHash(index);
    return entry.FileHash;
}

// A hash taken while the file was read for copying: kept unless one is there already.
void TTalvoProject::OfferSourceFileHash(int index, const QString& hash) const {
    if (index < 0 || index >= int(FSourceList.size()) || hash.isEmpty())
        return;
    TSourceRec& entry = *SourceItem(index);
    const QMutexLocker lock(&entry.RecordLock);
    if (entry.FileHash.isEmpty())
        entry.FileHash = hash;
}

} // namespace talvo
