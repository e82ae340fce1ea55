/*
 * Connects the drive list's announcer to its queue and window; the speaker ignores the text and
 * plays only the samples.
 */
#include "gui/DesktopAnnouncements.h"

#include "speech/AudioPlayback.h"

namespace talvo {

DesktopAnnouncements::DesktopAnnouncements(TDriveListFrame& drives)
    : fAnnouncer(drives, fQueue, fWindow) {}

bool DesktopAnnouncements::Speaker::Play(const QString&, const std::vector<int16_t>& samples,
                                         QString* error) {
    return PlaySamples(samples, error);
}

} // namespace talvo
