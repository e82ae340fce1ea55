// The target layout: the final path of every entry on the drive (folder depth, one folder
// for all, the project as top folder, sequence numbers), duplicates, and the list of
// target folders with their counts.
#include "project/LayoutNaming.h"
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "support/NameCleaning.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QFileInfo>

namespace talvo {

namespace {

// A folder part is either empty or ends with "\", so "*" never matches one and the first laid-out
// entry always starts a folder.
const QString kNoFolderYet = QStringLiteral("*");

// The whole path when it holds no "\".
QString NamePart(const QString& path) {
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// A count of renamed folders or files with the first example, for the summary lines.
struct RenameCounter {
    int count = 0;
    QString example; // HTML

    void Add(const QString& before, const QString& after) {
        // Only the first rename becomes the example; later ones only raise the count.
        if (count++ == 0)
            example = u'"' + before.toHtmlEscaped() + QStringLiteral("\" \"") +
                      after.toHtmlEscaped() + QStringLiteral("\" &#x2794; ");
    }
};

// The state of one layout run while it walks the list.
struct LayoutState {
    QString lastSourceDir = kNoFolderYet;
    QString lastTargetDir = kNoFolderYet;
    QString dest;
    int dir1 = 0;
    int dir2 = -1;
    int dir3 = -1;
    int nameId = 0;
    QString firstFolderDest; // where "all in one folder" puts every later folder's files
    RenameCounter folders;
    RenameCounter files;
    CaselessSet finals; // the final paths laid out so far
    // What the change report has been told already: it keeps a line once, and formatting
    // the same line for every entry of a large folder costs more than the layout itself.
    QString folderPlacedInRoot;
    CaselessSet duplicatesReported;
    QString lastFolder; // the folder the last entry was counted in
    int lastFolderRecord = -1;
};

// Unlike FolderPart, this keeps the trailing "\": "A\B\x.mp3" gives "A\B\", and a path without "\"
// gives the empty root.
QStringView FolderPartView(QStringView path) {
    return path.left(path.lastIndexOf(u'\\') + 1);
}

// A change at the top level advances dir1 and resets the lower levels; a change at level 1
// advances dir2 and resets dir3. std::min keeps an unused level at -1, so min(-1, 1) stays -1,
// while a used one returns to 1.
void NumberFolder(LayoutState& st) {
    const int r = LevelOfChange(st.lastTargetDir, st.dest);
    if (r <= 0) {
        st.dir2 = std::min(st.dir2, 1);
        st.dir3 = std::min(st.dir3, 1);
        st.dir1 = NextSeq(st.dir1);
    } else if (r == 1) {
        st.dir3 = std::min(st.dir3, 1);
        st.dir2 = NextSeq(st.dir2);
    } else {
        st.dir3 = NextSeq(st.dir3);
    }
}

// The entry starts a new source folder: decide where its files go.
void StartFolder(TTalvoProject& p, LayoutState& st, const QString& d, const QString& top) {
    // lastSourceDir and nameId stay untouched here, so each entry of the folder returns to this
    // branch.
    if (p.FMultiLevelFolders == 0 && !d.isEmpty()) {
        // Every entry of such a folder comes here again: tracks are numbered across folders.
        if (std::exchange(st.folderPlacedInRoot, d) != d)
            p.ReportMessage(Msg::FilesPlacedInRoot, {d});
        st.dest.clear();
        return;
    }
    // Once the first folder has started, later folders reuse its destination. lastSourceDir still
    // names the first folder, and nameId is not reset, so file numbering runs on across folders.
    if (p.FAllInOneFolder && st.lastSourceDir != kNoFolderYet) {
        p.ReportMessage(Msg::FilesPlacedInFolder, {d, st.firstFolderDest});
        st.dest = st.firstFolderDest;
        return;
    }
    st.dest = d;
    // The top folder is joined before flattening, so it counts as one of the allowed levels.
    if (p.FProjectAsTopFolder) {
        st.dest = PathJoin(top, st.dest);
        p.ReportMessage(Msg::FolderPlacedInTop, {d, top});
    }
    if (p.FMultiLevelFolders < 4) {
        const QString flat = FlattenFolderLevel(st.dest, p.FMultiLevelFolders);
        if (flat != st.dest)
            p.ReportMessage(Msg::TooManyFolderLevels, {st.dest, flat});
        st.dest = flat;
    }
    // The root destination takes no folder number.
    if (!st.dest.isEmpty())
        NumberFolder(st);
    st.nameId = 0;
    if (p.FSequenceFileNames) {
        // lastTargetDir keeps the unnumbered path, so the next LevelOfChange compares paths
        // without sequence prefixes.
        st.lastTargetDir = st.dest;
        st.dest = SequenceFolderPath(st.dir1, st.dir2, st.dir3, st.dest, p.FSixDigitSequence,
                                     p.FSequenceBefore);
        // A folder counts as renamed only when numbering changed more than a trailing delimiter,
        // compared without regard to case.
        if (!SameText(StripTrailingDelimiter(st.dest), StripTrailingDelimiter(st.lastTargetDir)))
            st.folders.Add(st.lastTargetDir, st.dest);
    } else {
        st.lastTargetDir = st.dest;
    }
    st.lastSourceDir = d;
    st.firstFolderDest = st.dest;
}

} // namespace

// Walks FSourceList in its stored order, so entries of one folder must be adjacent for numbering
// and counting to group them. Each entry gets its final path and the sequence ids in force at that
// point.
void TTalvoProject::UpdateTargetList() {
    FDuplicateCount = FDuplicateSize = 0;
    FExcludedCount = FExcludedSize = 0;
    FSourceDirList.clear();
    fSourceDirIndex.clear();
    LayoutState st;
    // Levels beyond FMultiLevelFolders start at -1, and NumberFolder keeps them there.
    st.dir2 = FMultiLevelFolders > 1 ? 1 : -1;
    st.dir3 = FMultiLevelFolders > 2 ? 1 : -1;
    // A saved project's file name without its last suffix, so "My.Proj.tlv" gives "My.Proj"; an
    // unsaved one uses the sanitized title.
    const QString top = FFileName.isEmpty() ? SanitizeFileName(FProjectTitle, true)
                                            : QFileInfo(FFileName).completeBaseName();
    for (auto& entry : FSourceList) {
        TSourceRec& e = *entry;
        const QString& t = e.TargetPath;
        const QStringView d = FolderPartView(t);
        QString final;
        // Exact targets skip folder handling and numbering and leave the layout state as it was
        // for the entries that follow.
        if (e.ExactTarget) {
            final = t;
        } else {
            // Compared without regard to case, so "A\" and "a\" share one folder start.
            if (!SameText(d, st.lastSourceDir))
                StartFolder(*this, st, d.toString(), top);
            QString name = NamePart(t);
            // Only tracks advance nameId and take a number; other files keep their names.
            if (IsTrack(name)) {
                st.nameId = NextSeq(st.nameId);
                if (FSequenceFileNames) {
                    const QString numbered =
                        SequenceFileName(st.dir1, st.dir2, st.dir3, st.nameId, name,
                                         FSixDigitSequence, FSequenceBefore);
                    if (!SameText(numbered, name))
                        st.files.Add(name, numbered);
                    name = numbered;
                }
            }
            final = PathJoin(st.dest, name);
        }
        // finals ignores case, so the first entry with a final path keeps it and every later one
        // is marked as a duplicate.
        if (!st.finals.insert(final)) {
            e.Duplicate = true;
            FDuplicateCount += 1;
            FDuplicateSize += e.FileSize;
            if (st.duplicatesReported.insert(final))
                ReportDuplicateFileExclusion(final);
        }
        e.DerivePath = final;
        e.Dir1Id = st.dir1;
        e.Dir2Id = st.dir2;
        e.Dir3Id = st.dir3;
        e.NameId = st.nameId;
        // Folder entries, which end in "\", and duplicates still register their folder but add no
        // file to its counts.
        const bool counted = !final.endsWith(u'\\') && !e.Duplicate;
        CountInFolder(st.lastFolder, st.lastFolderRecord, final, {st.dir1, st.dir2, st.dir3},
                      counted, counted && IsTrack(final), e.FileSize);
    }
    if (st.folders.count > 0)
        ReportMessage(
            Msg::FolderNamesNumbered,
            {QString::number(st.folders.count), QVariant::fromValue(HtmlText{st.folders.example})});
    if (st.files.count > 0)
        ReportMessage(Msg::FileNamesNumbered, {QString::number(st.files.count),
                                               QVariant::fromValue(HtmlText{st.files.example})});
    // Every chain of registrations ends at the root record "", which is left out of the count.
    FTargetDirCount = int32_t(FSourceDirList.size()) - 1;
}

void TTalvoProject::CountInFolder(QString& lastFolder, int& lastRecord, const QString& final,
                                  const std::array<int, 3>& ids, bool isFile, bool isTrack,
                                  int64_t size) {
    // "A\B\x.mp3" gives "A\B\" and then "A\B"; the empty root part stays empty.
    QStringView folder = FolderPartView(final);
    if (folder.size() > 1)
        folder.chop(1);
    // On the first entry or a change of folder, RegisterFolder counts the file itself, and the
    // record index is kept so that later entries of the same folder skip the lookup.
    if (lastRecord < 0 || folder != lastFolder) {
        lastFolder = folder.toString();
        RegisterFolder(lastFolder, ids[0], ids[1], ids[2], false, isFile, isTrack, size);
        lastRecord = FindSourceDir(lastFolder);
        return;
    }
    if (!isFile)
        return;
    TSourceDirRec& record = *FSourceDirList[size_t(lastRecord)];
    record.FileCount += 1;
    record.FileSize += size;
    record.TrackCount += isTrack ? 1 : 0;
}

// Parent records are registered before their children and so come first in FSourceDirList.
void TTalvoProject::RegisterFolder(const QString& path, int id1, int id2, int id3, bool subFolder,
                                   bool isFile, bool isTrack, int64_t size) {
    const QString folder = StripTrailingDelimiter(path);
    const int i = FindSourceDir(folder);
    // An existing record means its parents already exist, so the recursion below runs once per new
    // folder and each child adds one to its parent's DirCount.
    if (i >= 0) {
        TSourceDirRec& record = *FSourceDirList[size_t(i)];
        record.DirCount += subFolder ? 1 : 0;
        if (isFile) {
            record.FileCount += 1;
            record.FileSize += size;
            record.TrackCount += isTrack ? 1 : 0;
        }
        return;
    }
    if (!folder.isEmpty()) {
        const qsizetype components = folder.count(u'\\') + 1;
        const QString parent = folder.left(std::max<qsizetype>(folder.lastIndexOf(u'\\'), 0));
        // Parents keep only the ids of their own depth: for "A\B\C", "A\B" gets (id1, id2, 0), "A"
        // gets (id1, 0, 0) and the root gets zeros.
        if (components == 1)
            RegisterFolder(parent, 0, 0, 0, true, false, false, 0);
        else if (components == 2)
            RegisterFolder(parent, id1, 0, 0, true, false, false, 0);
        else
            RegisterFolder(parent, id1, id2, 0, true, false, false, 0);
    }
    auto record = std::make_unique<TSourceDirRec>();
    record->TargetDir = folder;
    record->Dir1Id = id1;
    record->Dir2Id = id2;
    record->Dir3Id = id3;
    record->DirCount = subFolder ? 1 : 0;
    if (isFile) {
        record->FileCount = 1;
        record->FileSize = size;
        record->TrackCount = isTrack ? 1 : 0;
    }
    // The index value is the position the record is about to take, which keeps the index in step
    // with the list.
    fSourceDirIndex.insert(folder, int(FSourceDirList.size()));
    FSourceDirList.push_back(std::move(record));
}

bool TTalvoProject::TargetExists(const QString& derivePath, int maxIndex) const {
    // A negative maxIndex searches nothing, and a value beyond the list searches the whole list;
    // matching ignores case.
    const size_t count = std::min(size_t(std::max(maxIndex, 0)), FSourceList.size());
    for (size_t i = 0; i < count; ++i)
        if (SameText(FSourceList[i]->DerivePath, derivePath))
            return true;
    return false;
}

int TTalvoProject::FindSourceDir(const QString& targetDir) const {
    const QString folder = StripTrailingDelimiter(targetDir);
    // The index covers the records the layout made; records added otherwise are searched.
    if (fSourceDirIndex.size() == qsizetype(FSourceDirList.size()))
        return fSourceDirIndex.value(folder, -1);
    for (size_t i = 0; i < FSourceDirList.size(); ++i)
        if (FSourceDirList[i]->TargetDir == folder)
            return int(i);
    return -1;
}

int64_t TTalvoProject::SizeOnDisk(int64_t clusterSize) const {
    // A positive target allocation size overrides the given cluster size.
    const int64_t unit = TargetAllocationSize() > 0 ? TargetAllocationSize() : clusterSize;
    int64_t total = 0;
    for (const auto& entry : FSourceList)
        total += SizeOnDiskOf(entry->FileSize, unit);
    return total;
}

} // namespace talvo
