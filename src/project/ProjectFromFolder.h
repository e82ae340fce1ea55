#pragma once
// A new project over one folder, as made from a drive chosen as master: the whole folder
// is its source, the destination is formatted before each copy, and the copies carry the
// given volume label. The caller owns it; the project list makes it one of the open
// projects.
#include "project/TalvoProject.h"

#include <memory>

namespace talvo {

std::unique_ptr<TTalvoProject> NewFolderProject(const QString& title, const QString& sourceFolder,
                                                const QString& volumeLabel);

} // namespace talvo
