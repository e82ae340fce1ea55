/*
 * Gathers the files of a folder that match a wildcard into a list of file records, optionally
 * descending into sub-folders, and keeps the whole list sorted by folder and then name. Each
 * record takes its folder, name, size and time from the folder listing's entry.
 */
#include "project/FileRecLists.h"

#include "project/SourceFolders.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <algorithm>

namespace talvo {

void LoadFileRecList(std::vector<std::unique_ptr<TFileRec>>& list, const QString& path,
                     const QString& fileName, bool recurse) {
    if (path.isEmpty())
        return;
    QString folder = path;
    QString pattern = fileName;
    if (pattern.isEmpty()) {
        const qsizetype slash = path.lastIndexOf(u'/');
        folder = path.left(slash + 1);
        pattern = path.mid(slash + 1);
    }
    // Entry names are appended to the folder directly, so it must end in '/'.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    for (const SourceEntry& entry : ListFolder(folder, true)) {
        if (entry.kind == SourceEntry::Kind::Folder) {
            // Sub-folders are searched with the already split pattern.
            if (recurse)
                LoadFileRecList(list, folder + entry.name, pattern, true);
            continue;
        }
        if (!MatchesWildcard(pattern, entry.name))
            continue;
        auto record = std::make_unique<TFileRec>();
        record->FileDir = folder;
        record->FileName = entry.name;
        record->FileSize = entry.size;
        record->FileTime = entry.time;
        list.push_back(std::move(record));
    }
    // Sorts the whole list, including records that were in it before this call; stable_sort keeps
    // records with equal folder and name in insertion order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const int dirs = CompareText(a->FileDir, b->FileDir);
        return dirs != 0 ? dirs < 0 : CompareText(a->FileName, b->FileName) < 0;
    });
}

} // namespace talvo
