#pragma once
// Admits drive formats up to a maximum number at a time (0 = no limit, below 0 = none at
// all). Waiting workers poll; there is no queue.
#include <QMutex>

namespace talvo {

class TConcurrentLimiter {
public:
    explicit TConcurrentLimiter(int maxConcurrentActions = 1)
        : fMaxConcurrentActions(maxConcurrentActions) {}

    void SetMaxConcurrentActions(int value);
    int MaxConcurrentActions() const;
    int NumConcurrentActions() const;
    // Takes a slot when one is free.
    bool OKToStartAction();
    // Gives back a slot taken by OKToStartAction.
    void FinishAction();

private:
    mutable QMutex CriticalSection;
    int fMaxConcurrentActions;
    int fNumConcurrentActions = 0;
};

// The one limiter of the program.
TConcurrentLimiter& FormatLimiter();

} // namespace talvo
