#pragma once
// Clearing the song titles that MP3 files carry in their ID3 tags, for players that would
// otherwise show or announce a title instead of the file name.
#include <QString>

namespace talvo {

// For an existing file with the extension ".mp3" (any case): a non-empty ID3v1 title is
// cleared and non-empty ID3v2 title frames (TIT2) get empty text. Only a tag that changed is
// written back, in its own ID3v2 version; other tags and all other files stay as they are.
void ClearTitleTags(const QString& path);

} // namespace talvo
