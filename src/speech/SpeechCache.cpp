#include "speech/SpeechCache.h"
#include "support/FileUtils.h"

#include <limits>

namespace talvo {

namespace {

// A time that cannot be read counts as the earliest of all.
qint64 TimeOrZero(const QDateTime& time) {
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

bool SpeechFileOutOfDate(const std::optional<FileFacts>& audio, const QString& speech,
                         bool speechIsFile, const QDateTime& voiceChangeTime) {
    // Anything but a file in its place (a folder) is no cached audio.
    if (!audio)
        return true;
    const qint64 made = TimeOrZero(audio->time);
    return TimeOrZero(voiceChangeTime) > made ||
           (speechIsFile && made < TimeOrZero(FileTimeOrZero(speech)));
}

} // namespace talvo
