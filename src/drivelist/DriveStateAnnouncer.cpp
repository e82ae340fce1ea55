/*
 * Speaks announced drive states in batches. Each panel is followed once, whether it is present at
 * construction or inserted into the shown order later, and the state it then shows is stored as
 * already heard. StateShown stores every new state and passes on only the real changes into
 * announced states, and only while the setting is on. Gather keeps one change per drive and opens
 * the burst window with the first one. WindowClosed turns the batch into one sentence for the
 * queue.
 */
#include "drivelist/DriveStateAnnouncer.h"

#include "drivelist/AnnouncementQueue.h"
#include "drivelist/BurstTimer.h"
#include "drivelist/DriveListFrame.h"
#include "drivelist/DriveStateGroups.h"
#include "support/Translation.h"

#include <utility>

namespace talvo {

DriveStateAnnouncer::DriveStateAnnouncer(TDriveListFrame& drives, AnnouncementQueue& queue,
                                         BurstTimer& window, const ProgramSettings& settings,
                                         QObject* parent)
    : QObject(parent), fQueue(queue), fWindow(window), fSettings(settings) {
    DriveOrderModel& rows = drives.ShownOrder();
    // New panels are taken from the shown order's inserted rows, mapped through its FrameAt.
    connect(&rows, &QAbstractItemModel::rowsInserted, this,
            [this, &rows](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    Follow(rows.FrameAt(row));
            });
    for (TDriveFrame* frame : drives.Frames())
        Follow(frame);
}

// What a panel shows when it is first followed was there before: it is not news.
void DriveStateAnnouncer::Follow(TDriveFrame* frame) {
    if (!frame || fShownStates.contains(frame))
        return;
    fShownStates.insert(frame, frame->DriveState());
    connect(frame, &TDriveFrame::StateChanged, this, [this, frame] { StateShown(*frame); });
    // Forgets a freed panel, so its address can never match a later panel's stale entry.
    connect(frame, &QObject::destroyed, this, [this, frame] { fShownStates.remove(frame); });
}

void DriveStateAnnouncer::StateShown(const TDriveFrame& frame) {
    const TDriveState state = frame.DriveState();
    // std::exchange stores the new state before any test, so a change made while announcing is off
    // or unannounced is never spoken later. A repeat of the same state returns early.
    if (std::exchange(fShownStates[&frame], state) == state || !fSettings.AnnounceDriveStates ||
        !StateIsAnnounced(state, frame.ExecStates()))
        return;
    Gather(frame.Drive(),
           {SpokenDriveName(frame.Drive(), frame.VolumeLabel(), frame.DriveIsFolder()),
            frame.StateText().word});
}

void DriveStateAnnouncer::Gather(const QString& drive, const AnnouncedChange& change) {
    // Only the first change of a batch opens the window.
    if (fGathered.isEmpty())
        fWindow.Open([this] { WindowClosed(); });
    // A drive already in the batch keeps its place with its newest change: Failed and then
    // Complete in one window speaks only Complete.
    const qsizetype known = fGatheredDrives.indexOf(drive);
    if (known >= 0) {
        fGathered[known] = change;
        return;
    }
    fGatheredDrives << drive;
    fGathered << change;
}

// The window opens with its first change, so it never closes on none.
void DriveStateAnnouncer::WindowClosed() {
    fGatheredDrives.clear();
    // Both lists are emptied, so the next change opens a new window.
    fQueue.Say(AnnouncementText(std::exchange(fGathered, {})), LanguageLocale());
}

} // namespace talvo
