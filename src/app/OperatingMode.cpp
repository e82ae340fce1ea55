#include "app/OperatingMode.h"

#include <atomic>

namespace talvo {

namespace {

std::atomic<TOperatingMode> g_mode{omStandard};
std::atomic<uint64_t> g_referenceSize{0};

} // namespace

TOperatingMode OperatingMode() {
    return g_mode.load();
}

void SetOperatingMode(TOperatingMode mode) {
    g_mode = mode;
}

uint64_t FastCopyReferenceSize() {
    return g_referenceSize.load();
}

void SetFastCopyReferenceSize(uint64_t bytes) {
    g_referenceSize = bytes;
}

} // namespace talvo
