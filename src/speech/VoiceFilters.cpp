/*
 * Holds the one shared copy of the speech word lists; each read or write takes the mutex and
 * copies the whole struct, so no caller sees it half replaced.
 */
#include "speech/VoiceFilters.h"

#include <mutex>

namespace talvo {

namespace {

std::mutex gFiltersLock;
VoiceFilters gFilters;

} // namespace

VoiceFilters SpeechVoiceFilters() {
    const std::lock_guard lock(gFiltersLock);
    return gFilters;
}

void SetSpeechVoiceFilters(const VoiceFilters& filters) {
    const std::lock_guard lock(gFiltersLock);
    gFilters = filters;
}

} // namespace talvo
