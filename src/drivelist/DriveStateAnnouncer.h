#pragma once
// Speaks the states that the operator acts on as the drives reach them, for an operator who
// plugs in sticks and does not watch the screen (setting AnnounceDriveStates). It follows
// every panel of the drive list; the changes that come within one window become one
// sentence (AnnouncementText), which the queue speaks. A panel is heard of when its state
// changes into one of them, not when it shows the same state again.
#include "app/ProgramSettings.h"
#include "copy/DriveState.h"
#include "drivelist/AnnouncementText.h"

#include <QHash>
#include <QObject>

namespace talvo {

class AnnouncementQueue;
class BurstTimer;
class TDriveFrame;
class TDriveListFrame;

// A burst of twenty drives finishing together is one window.
inline constexpr int kAnnouncementWindowMs = 1500;

class DriveStateAnnouncer : public QObject {
    Q_OBJECT
public:
    DriveStateAnnouncer(TDriveListFrame& drives, AnnouncementQueue& queue, BurstTimer& window,
                        const ProgramSettings& settings = Settings(), QObject* parent = nullptr);

private:
    void Follow(TDriveFrame* frame);
    void StateShown(const TDriveFrame& frame);
    void Gather(const QString& drive, const AnnouncedChange& change);
    void WindowClosed();

    AnnouncementQueue& fQueue;
    BurstTimer& fWindow;
    const ProgramSettings& fSettings;
    QHash<const TDriveFrame*, TDriveState> fShownStates;
    // The window's changes, one per drive: a drive that changes again counts with its last.
    QStringList fGatheredDrives;
    QList<AnnouncedChange> fGathered;
};

} // namespace talvo
