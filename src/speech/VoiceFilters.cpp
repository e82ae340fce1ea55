#include "speech/VoiceFilters.h"

namespace talvo {

VoiceFilters& SpeechVoiceFilters() {
    static VoiceFilters filters;
    return filters;
}

} // namespace talvo
