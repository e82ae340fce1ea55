#pragma once
// The busy indicator: long work on the event-loop thread brackets itself with a
// BusyScope; the desktop program shows a busy cursor while the count is above zero.
#include <functional>

namespace talvo {

void BeginBusy();
void EndBusy();
bool IsBusy();
// Called with true when the count leaves zero and with false when it returns to zero.
void SetBusyListener(std::function<void(bool busy)> listener);

class BusyScope {
public:
    BusyScope() { BeginBusy(); }
    ~BusyScope() { EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace talvo
