#pragma once
// A new project over one folder, as made from a drive chosen as master: the whole folder
// is its source, the destination is formatted before each copy, and the copies carry the
// given volume label. It joins the open projects; the caller owns it and takes it out of
// them before letting it go.
#include "project/TalvoProject.h"

#include <memory>

namespace talvo {

std::unique_ptr<TTalvoProject> NewOpenProject(const QString& title, const QString& sourceFolder,
                                              const QString& volumeLabel);

} // namespace talvo
