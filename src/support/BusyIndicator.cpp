#include "support/BusyIndicator.h"

namespace talvo {

namespace {

int g_busyCount = 0;
std::function<void(bool)> g_listener;

} // namespace

void BeginBusy() {
    if (g_busyCount++ == 0 && g_listener)
        g_listener(true);
}

void EndBusy() {
    if (g_busyCount > 0 && --g_busyCount == 0 && g_listener)
        g_listener(false);
}

bool IsBusy() {
    return g_busyCount > 0;
}

void SetBusyListener(std::function<void(bool busy)> listener) {
    g_listener = std::move(listener);
}

} // namespace talvo
