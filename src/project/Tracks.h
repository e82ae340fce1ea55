#pragma once
// Which files are tracks (audio or video) rather than pictures, texts or playlists.
#include <QString>

namespace talvo {

bool IsTrack(const QString& path);
// The extension after the last "." of the name part, without the dot; empty when none.
QString FileExtension(const QString& path);

} // namespace talvo
