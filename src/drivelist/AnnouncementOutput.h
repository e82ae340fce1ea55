#pragma once
// Where spoken announcements are heard: the desktop's audio output, or what a test keeps.
#include <QString>
#include <cstdint>
#include <vector>

namespace talvo {

class AnnouncementOutput {
public:
    virtual ~AnnouncementOutput() = default;
    // Plays one utterance, the samples its text was spoken as, and returns when it has been
    // heard; false, with the reason, when it could not be. Called by one thread at a time.
    virtual bool Play(const QString& text, const std::vector<int16_t>& samples, QString* error) = 0;
};

} // namespace talvo
