#pragma once
// The busy indicator: long work on the event-loop thread brackets itself with a
// BusyScope; the desktop program shows a busy cursor while the count is above zero.
namespace talvo {

void BeginBusy();
void EndBusy();
// Events().BusyChanged tells when the count leaves zero and when it returns to it.
bool IsBusy();

class BusyScope {
public:
    BusyScope() { BeginBusy(); }
    ~BusyScope() { EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

} // namespace talvo
