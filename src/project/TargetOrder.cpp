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

// Where the next insertion is likely to be: beside the last one in a gap buffer.
size_t SearchStart(const SourceList& list) {
    return list.size();
}
size_t SearchStart(const SourceGapList& list) {
    return list.Gap();
}

// The first index whose entry does not satisfy a predicate that holds for a prefix of
// the list: found by galloping from where the last insertion was made to a range that holds
// it, then by halving that range.
template <class List, class Predicate> int PartitionPoint(const List& list, Predicate holds) {
    const size_t start = SearchStart(list);
    size_t low = 0;            // holds(list[low - 1]) when low > 0
    size_t high = list.size(); // holds(list[high]) is false when high < size
    if (start < list.size() && holds(list[start])) {
        low = start + 1;
        for (size_t step = 1;; step *= 2) {
            if (low + step > list.size())
                break;
            if (!holds(list[low + step - 1])) {
                high = low + step - 1;
                break;
            }
            low += step;
        }
    } else {
        high = start;
        for (size_t step = 1;; step *= 2) {
            if (step > high)
                break;
            if (holds(list[high - step])) {
                low = high - step + 1;
                break;
            }
            high -= step;
        }
    }
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (holds(list[middle]))
            low = middle + 1;
        else
            high = middle;
    }
    return int(low);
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

namespace {

// The comparison with the folder part of b found beforehand, as a search needs it many
// times.
int CompareTargets(QStringView a, QStringView b, QStringView db) {
    const QStringView da = FolderPart(a);
    if (da == db)
        return CompareText(a, b);
    if (db.startsWith(da))
        return -1;
    if (da.startsWith(db))
        return 1;
    return CompareText(da, db);
}

} // namespace

int CompareTargets(QStringView a, QStringView b) {
    return CompareTargets(a, b, FolderPart(b));
}

template <class List> int LinearTargetIndex(const List& list, const QString& targetPath) {
    int i = int(list.size());
    while (i > 0 && CompareTargets(list[size_t(i - 1)]->TargetPath, targetPath) > 0)
        --i;
    return i;
}

template <class List> int TargetOrder::TargetIndex(const List& list, const QString& targetPath) {
    if (list.size() != expectedSize_)
        Rebuild(list);
    expectedSize_ = list.size() + 1;
    if (unordered_)
        return LinearTargetIndex(list, targetPath);
    const QStringView folder = FolderPart(targetPath);
    if (!NoteFolder(folder)) {
        // Folder groups stand in key order and this group holds one spelling, sorted by
        // name: the comparison with the new entry only ever steps from <= 0 to > 0.
        return PartitionPoint(list, [&](const auto& entry) {
            return CompareTargets(entry->TargetPath, targetPath, folder) <= 0;
        });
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
    lastFolder_ = nullptr;
    expectedSize_ = 0;
    unordered_ = false;
}

// The list changed behind this object's back: learn its folders again and whether it is
// still in order. Taking entries out of a group of spellings can leave one spelling whose
// names are not sorted: that group is then scanned like one of several spellings.
template <class List> void TargetOrder::Rebuild(const List& list) {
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
    lastFolder_ = nullptr;
}

bool TargetOrder::NoteFolder(QStringView folder) {
    // Entries mostly arrive folder by folder.
    if (lastFolder_ && folder == lastFolder_->firstSpelling)
        return lastFolder_->scanned;
    const QString key = TextKey(folder.toString());
    auto known = folders_.find(key);
    if (known == folders_.end())
        known = folders_.insert(key, {folder.toString(), false});
    known->scanned = known->scanned || known->firstSpelling != folder;
    lastFolder_ = known->firstSpelling == folder ? &*known : nullptr;
    return known->scanned;
}

template <class List> int TargetOrder::GroupEnd(const List& list, QStringView folder) const {
    return PartitionPoint(
        list, [&](const auto& entry) { return CompareText(FolderOf(entry), folder) <= 0; });
}

template int LinearTargetIndex(const SourceList&, const QString&);
template int LinearTargetIndex(const SourceGapList&, const QString&);
template int TargetOrder::TargetIndex(const SourceList&, const QString&);
template int TargetOrder::TargetIndex(const SourceGapList&, const QString&);

} // namespace talvo
