#pragma once
// The announcement and signal files a project takes its markers from.
#include "project/SourceRecords.h"

#include <memory>
#include <vector>

namespace talvo {

// Fills list with the files (hidden ones included, no sub-folders unless recurse) that match
// fileName in path, in the order of folder and then name, ASCII case folded. An empty
// fileName takes the name part of path. An empty path gives nothing.
void LoadFileRecList(std::vector<std::unique_ptr<TFileRec>>& list, const QString& path,
                     const QString& fileName, bool recurse);

} // namespace talvo
