/*
 * Turns a project's target paths into folded keys once, sorts them, and answers exact and prefix
 * queries by binary search over that one sorted list.
 */
#include "copy/TargetPathIndex.h"

#include "project/TalvoProject.h"
#include "support/TextUtils.h"

#include <algorithm>

namespace talvo {

TargetPathIndex::TargetPathIndex(const TTalvoProject& project) {
    sorted_.reserve(qsizetype(project.FSourceList.size()));
    for (const auto& item : project.FSourceList)
        sorted_.append(TextKey(item->DerivePath));
    // Both queries rely on this order of the TextKey keys; duplicate paths do no harm to either
    // search.
    std::sort(sorted_.begin(), sorted_.end());
}

bool TargetPathIndex::Contains(const QString& targetPath) const {
    return std::binary_search(sorted_.cbegin(), sorted_.cend(), TextKey(targetPath));
}

bool TargetPathIndex::HasPrefix(const QString& prefix) const {
    const QString folded = TextKey(prefix);
    const auto first = std::lower_bound(sorted_.cbegin(), sorted_.cend(), folded);
    // All keys with the prefix sort together, starting at the first key not less than it. So only
    // that key needs testing: prefix "Music\" finds "Music\a.mp3" there.
    return first != sorted_.cend() && first->startsWith(folded);
}

} // namespace talvo
