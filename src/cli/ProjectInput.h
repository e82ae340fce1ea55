#pragma once
// Loading a project named on the command line, with a clear refusal for a file that is
// missing or cannot be read (a missing file would otherwise load as an empty project).
#include "project/TalvoProject.h"

#include <memory>

namespace talvo::cli {

// Null, with the reason printed, when the file cannot be read.
std::unique_ptr<TTalvoProject> LoadProjectArgument(const QString& path);

} // namespace talvo::cli
