#pragma once
// The rule of the speech cache: an audio file is made again only when it is missing, older
// than the last change of the voice settings or, when it is spoken from a text file, older
// than that file. Unchanged announcements cost one comparison of file times.
#include "support/FileUtils.h"

#include <QDateTime>
#include <QString>

namespace talvo {

// audio: what the audio file is now, nothing when it is no regular file.
bool SpeechFileOutOfDate(const std::optional<FileFacts>& audio, const QString& speech,
                         bool speechIsFile, const QDateTime& voiceChangeTime);

} // namespace talvo
