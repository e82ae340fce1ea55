#pragma once
// The desktop program's spoken drive states: the drive list's announcer, heard through the
// audio output the speech uses. Silent where the machine has no audio output; the reason
// goes to the program log.
#include "drivelist/AnnouncementOutput.h"
#include "drivelist/AnnouncementQueue.h"
#include "drivelist/BurstTimer.h"
#include "drivelist/DriveStateAnnouncer.h"

namespace talvo {

class DesktopAnnouncements {
public:
    explicit DesktopAnnouncements(TDriveListFrame& drives);

private:
    class Speaker final : public AnnouncementOutput {
    public:
        bool Play(const QString& text, const std::vector<int16_t>& samples,
                  QString* error) override;
    };

    // In the order they depend on each other: the announcer goes first, then its window,
    // and the queue ends what it is saying before the speaker goes.
    Speaker fSpeaker;
    AnnouncementQueue fQueue{fSpeaker};
    WindowTimer fWindow{kAnnouncementWindowMs};
    DriveStateAnnouncer fAnnouncer;
};

} // namespace talvo
