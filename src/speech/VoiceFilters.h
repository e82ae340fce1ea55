#pragma once
// The target player's word lists for spoken names ("SpeechWhiteList"/"SpeechBlackList"):
// space-separated words that SpeakableString always keeps or always drops (a word in
// both lists is kept).
#include <QString>

namespace talvo {

struct VoiceFilters {
    QString WhiteList;
    QString BlackList;
};

// Choosing a player sets the lists on the event-loop thread while a scan on another thread
// may be speaking names: they are handed over whole, under a lock.
VoiceFilters SpeechVoiceFilters();
void SetSpeechVoiceFilters(const VoiceFilters& filters);

} // namespace talvo
