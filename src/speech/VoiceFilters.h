#pragma once
// Which voices the speech engine may offer, as the target player's profile says
// ("SpeechWhiteList"/"SpeechBlackList"): texts that voice names must or must not contain.
#include <QString>

namespace talvo {

struct VoiceFilters {
    QString WhiteList;
    QString BlackList;
};

VoiceFilters& SpeechVoiceFilters();

} // namespace talvo
