/*
 * Places a state in a sort group by testing the fixed sets in a set order.
 */
#include "drivelist/DriveStateGroups.h"

namespace talvo {

int StateSortGroup(TDriveState state) {
    // The order decides overlaps: dsFailed is also finished and copyable, and this first test puts
    // it in group 1.
    if (FailedStates.Contains(state))
        return 1;
    if (FinishedStates.Contains(state))
        return 2;
    if (CopyableStates.Contains(state))
        return 3;
    if (ExecutingStates.Contains(state))
        return 4;
    return 0;
}

bool StateIsAnnounced(TDriveState state, TDriveStates commands) {
    return AnnouncedStates.Contains(state) ||
           (state == dsUnverified && commands.Contains(dsCancelling));
}

} // namespace talvo
