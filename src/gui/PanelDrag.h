#pragma once
// Project panels and drive panels are dragged onto each other to attach a project to a
// drive. A drag carries the name that finds its panel's model: the project panel's name or
// the drive's path.
#include <QString>

class QMimeData;

namespace talvo {

inline constexpr char kProjectMimeType[] = "application/x-talvocopy-project";
inline constexpr char kDriveMimeType[] = "application/x-talvocopy-drive";

// The name a drag carries under mimeType; empty when it carries none.
QString DraggedName(const QMimeData* data, const char* mimeType);

} // namespace talvo
