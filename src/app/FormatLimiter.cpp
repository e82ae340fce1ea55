/*
 * Counts the drive formats in progress under one mutex and refuses a start once the count reaches
 * the maximum. A maximum of 0 never refuses. Callers pair each true from OKToStartAction with one
 * FinishAction.
 */
#include "app/FormatLimiter.h"

namespace talvo {

void TConcurrentLimiter::SetMaxConcurrentActions(int value) {
    QMutexLocker lock(&CriticalSection);
    fMaxConcurrentActions = value;
}

int TConcurrentLimiter::MaxConcurrentActions() const {
    QMutexLocker lock(&CriticalSection);
    return fMaxConcurrentActions;
}

int TConcurrentLimiter::NumConcurrentActions() const {
    QMutexLocker lock(&CriticalSection);
    return fNumConcurrentActions;
}

bool TConcurrentLimiter::OKToStartAction() {
    QMutexLocker lock(&CriticalSection);
    // With a maximum of 2 and two running, a third caller gets false and must try again. A
    // negative maximum refuses even the first caller, since 0 >= -1.
    if (fMaxConcurrentActions != 0 && fNumConcurrentActions >= fMaxConcurrentActions)
        return false;
    ++fNumConcurrentActions;
    return true;
}

void TConcurrentLimiter::FinishAction() {
    QMutexLocker lock(&CriticalSection);
    // A release without a matching start must not open an extra slot for later formats.
    if (fNumConcurrentActions > 0)
        --fNumConcurrentActions;
}

TConcurrentLimiter& FormatLimiter() {
    // This is 1 until LoadProgramSettings stores the configured value.
    static TConcurrentLimiter limiter(1);
    return limiter;
}

} // namespace talvo
