#pragma once
// Project panels and drive panels are dragged onto each other to attach a project to a
// drive. A drag carries the id that finds its panel's model, never a widget's name: the
// project's id in the project list or the drive's path.
#include <QString>

class QMimeData;

namespace talvo {

inline constexpr char kProjectMimeType[] = "application/x-talvocopy-project";
inline constexpr char kDriveMimeType[] = "application/x-talvocopy-drive";

// The id a drag carries under mimeType; empty when it carries none.
QString DraggedId(const QMimeData* data, const char* mimeType);

} // namespace talvo
