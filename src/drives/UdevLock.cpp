/*
 * One mutex, created on the first call and shared by every caller.
 */
#include "drives/UdevLock.h"

namespace talvo {

std::mutex& UdevLock() {
    static std::mutex lock;
    return lock;
}

} // namespace talvo
