#include "project/TargetOrder.h"

#include "support/TextUtils.h"

#include <algorithm>

namespace talvo {

namespace {

QStringView FolderPart(QStringView path) {
    return path.left(path.lastIndexOf(u'\\') + 1);
}

QStringView FolderOf(const std::unique_ptr<TSourceRec>& entry) {
    return FolderPart(entry->TargetPath);
}

bool HasMixedCaseFolders(const SourceList& list) {
    QHash<QString, QStringView> spellings;
    for (const auto& entry : list) {
        const QStringView folder = FolderOf(entry);
        const QString key = TextKey(folder.toString());
        const auto known = spellings.constFind(key);
        if (known == spellings.cend())
            spellings.insert(key, folder);
        else if (*known != folder)
            return true;
    }
    return false;
}

// A stable merge of the list's sorted runs: entries mostly arrive in order, so there are
// few of them.
void MergeSortedRuns(SourceList& list) {
    const auto before = [](const auto& a, const auto& b) {
        return CompareTargets(a->TargetPath, b->TargetPath) < 0;
    };
    std::vector<size_t> runs{0};
    for (size_t k = 1; k < list.size(); ++k)
        if (before(list[k], list[k - 1]))
            runs.push_back(k);
    runs.push_back(list.size());
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t r = 2; r < runs.size(); r += 2) {
            std::inplace_merge(list.begin() + ptrdiff_t(runs[r - 2]),
                               list.begin() + ptrdiff_t(runs[r - 1]),
                               list.begin() + ptrdiff_t(runs[r]), before);
            merged.push_back(runs[r]);
        }
        if (runs.size() % 2 == 0)
            merged.push_back(runs.back());
        runs = std::move(merged);
    }
}

} // namespace

int CompareTargets(QStringView a, QStringView b) {
    const QStringView da = FolderPart(a);
    const QStringView db = FolderPart(b);
    if (da == db)
        return CompareText(a, b);
    if (db.startsWith(da))
        return -1;
    if (da.startsWith(db))
        return 1;
    return CompareText(da, db);
}

int LinearTargetIndex(const SourceList& list, const QString& targetPath) {
    int i = int(list.size());
    while (i > 0 && CompareTargets(list[size_t(i - 1)]->TargetPath, targetPath) > 0)
        --i;
    return i;
}

int TargetOrder::TargetIndex(const SourceList& list, const QString& targetPath) {
    if (list.size() != expectedSize_)
        Rebuild(list);
    expectedSize_ = list.size() + 1;
    if (unordered_)
        return LinearTargetIndex(list, targetPath);
    const QStringView folder = FolderPart(targetPath);
    if (!NoteFolder(folder)) {
        // Folder groups stand in key order and this group holds one spelling, sorted by
        // name: the comparison with the new entry only ever steps from <= 0 to > 0.
        const auto at = std::partition_point(list.begin(), list.end(), [&](const auto& entry) {
            return CompareTargets(entry->TargetPath, targetPath) <= 0;
        });
        return int(at - list.begin());
    }
    // Within a group of spellings only the scan gives the position, but it never leaves
    // the group: everything after it compares greater, everything before it smaller.
    int i = GroupEnd(list, folder);
    while (i > 0 && CompareTargets(list[size_t(i - 1)]->TargetPath, targetPath) > 0)
        --i;
    return i;
}

void TargetOrder::Sort(SourceList& list) {
    Clear();
    // Where the comparison is consistent, one by one after the equals is a stable sort.
    if (!HasMixedCaseFolders(list)) {
        MergeSortedRuns(list);
        return;
    }
    SourceList appended = std::move(list);
    list.clear();
    for (auto& entry : appended) {
        const int at = TargetIndex(list, entry->TargetPath);
        list.insert(list.begin() + at, std::move(entry));
    }
}

void TargetOrder::Clear() {
    folders_.clear();
    expectedSize_ = 0;
    unordered_ = false;
}

// The list changed behind this object's back: learn its folders again and whether it is
// still in order. Taking entries out of a group of spellings can leave one spelling whose
// names are not sorted: that group is then scanned like one of several spellings.
void TargetOrder::Rebuild(const SourceList& list) {
    Clear();
    for (size_t k = 0; k < list.size(); ++k) {
        const QStringView folder = FolderOf(list[k]);
        NoteFolder(folder);
        if (k == 0)
            continue;
        const QStringView previous = FolderOf(list[k - 1]);
        const int order = CompareText(previous, folder);
        if (order > 0)
            unordered_ = true;
        else if (order == 0 && previous == folder &&
                 CompareText(list[k - 1]->TargetPath, list[k]->TargetPath) > 0)
            folders_[TextKey(folder.toString())].scanned = true;
    }
}

bool TargetOrder::NoteFolder(QStringView folder) {
    const QString key = TextKey(folder.toString());
    const auto known = folders_.find(key);
    if (known == folders_.end()) {
        folders_.insert(key, {folder.toString(), false});
        return false;
    }
    known->scanned = known->scanned || known->firstSpelling != folder;
    return known->scanned;
}

int TargetOrder::GroupEnd(const SourceList& list, QStringView folder) const {
    const auto end = std::partition_point(list.begin(), list.end(), [&](const auto& entry) {
        return CompareText(FolderOf(entry), folder) <= 0;
    });
    return int(end - list.begin());
}

} // namespace talvo
