#pragma once
// The fixed groups of drive states that decide what a drive panel offers and how the drive
// list sorts and counts its panels.
#include "copy/DriveState.h"

namespace talvo {

inline constexpr TDriveStates ExecutingStates = {dsTesting,   dsWaiting,      dsFormatting,
                                                 dsEmptying,  dsDeletingDirs, dsCopying,
                                                 dsVerifying, dsCancelling};
inline constexpr TDriveStates CopyableStates = {dsUnknown,      dsStarting, dsEmpty,
                                                dsNotConnected, dsFailed,   dsDifferent,
                                                dsWrongFormat,  dsComplete, dsUnverified};
inline constexpr TDriveStates FinishedStates = {dsFailed, dsDifferent, dsWrongFormat, dsComplete};
inline constexpr TDriveStates FailedStates = {dsFailed, dsRemoved, dsLost};

// The states an operator acts on, which are spoken when drive states are announced: the
// ends of a job, and the states in which a drive cannot take its project.
inline constexpr TDriveStates AnnouncedStates = {dsFailed,      dsOverSize,   dsFileTooBig,
                                                 dsDriveTooBig, dsDirOverlap, dsDifferent,
                                                 dsWrongFormat, dsComplete,   dsLost};

// 1 failed, 2 finished, 3 copyable, 4 executing, 0 for the states that keep a project off
// the drive (and shutting down).
int StateSortGroup(TDriveState state);
// An AnnouncedStates member; or a check cut short by a cancel, which the panel shows as
// "Cancelled" (commands: those of the drive's last job).
bool StateIsAnnounced(TDriveState state, TDriveStates commands);

} // namespace talvo
