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

VoiceFilters& SpeechVoiceFilters();

} // namespace talvo
