/*
 * Makes the device-work pool once, on first use, with 32 threads at most, and never deletes it.
 */
#include "support/DeviceWork.h"

namespace talvo {

namespace {

constexpr int kDeviceWorkThreads = 32;

} // namespace

QThreadPool& DeviceWorkPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(kDeviceWorkThreads);
        return made;
    }();
    return *pool;
}

} // namespace talvo
