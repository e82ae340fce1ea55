/*
 * Counts nested busy spans in a plain int and signals only when the count leaves zero or returns
 * to it; an EndBusy at zero does nothing.
 */
#include "support/BusyIndicator.h"

#include "support/ProgramEvents.h"

namespace talvo {

namespace {

int g_busyCount = 0;

} // namespace

void BeginBusy() {
    if (g_busyCount++ == 0)
        Q_EMIT Events().BusyChanged(true);
}

void EndBusy() {
    if (g_busyCount > 0 && --g_busyCount == 0)
        Q_EMIT Events().BusyChanged(false);
}

bool IsBusy() {
    return g_busyCount > 0;
}

} // namespace talvo
