#pragma once
// Copy and verify jobs run from the command line: the destinations named, one worker
// each, all at once, with live progress and a table of results at the end.
#include "cli/ConsoleDriveLink.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace talvo::cli {

using DriveLinks = std::vector<std::unique_ptr<ConsoleDriveLink>>;

// A link per destination folder; empty, with the reason printed, when one is no folder
// or cannot be read.
DriveLinks OpenDestinations(const QStringList& folders, TTalvoProject* project);
// Starts every job with start and returns when all have ended.
void RunDriveJobs(const DriveLinks& links, const std::function<void(ConsoleDriveLink&)>& start);
// Destination, final state, files, size and time of each; exit 0 only when every one
// ended complete.
int PrintDriveResults(const DriveLinks& links);

} // namespace talvo::cli
