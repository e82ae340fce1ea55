/*
 * Turns a drive state into its enumerator's name by indexing a table kept in the enum's order.
 */
#include "copy/DriveState.h"

#include <array>

namespace talvo {

QString DriveStateName(TDriveState state) {
    static const std::array<const char*, 24> names = {
        "dsUnknown",     "dsStarting",     "dsTesting",   "dsWaiting",     "dsFormatting",
        "dsEmptying",    "dsDeletingDirs", "dsCopying",   "dsVerifying",   "dsCancelling",
        "dsEmpty",       "dsNotConnected", "dsFailed",    "dsOverSize",    "dsFileTooBig",
        "dsDriveTooBig", "dsDirOverlap",   "dsDifferent", "dsWrongFormat", "dsComplete",
        "dsUnverified",  "dsRemoved",      "dsLost",      "dsShuttingDown"};
    // A value past the table, such as 30, comes out as the number "30" rather than being read
    // beyond the array.
    return state < names.size() ? QString::fromLatin1(names[state]) : QString::number(state);
}

} // namespace talvo
