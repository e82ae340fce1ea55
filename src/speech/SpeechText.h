#pragma once
// What is spoken for a speech argument: the speakable form of a text, or the contents of
// a text file. A text file is read as UTF-8 (or as its byte order mark says); a file that
// is not valid UTF-8 was most likely written in a legacy code page and is read as
// Latin-1 rather than refused. Only the first kMaxSpeechFileBytes of a file are spoken,
// so a wrong or runaway file cannot tie the program up for hours.
#include <QString>

namespace talvo {

constexpr qint64 kMaxSpeechFileBytes = 64 * 1024;

// False, with the reason, when there is nothing to speak or the file cannot be read.
bool SpeechTextFor(const QString& speech, bool speechIsFile, QString& text, QString* error);

} // namespace talvo
