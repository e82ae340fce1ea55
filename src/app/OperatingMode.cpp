#include "app/OperatingMode.h"

#include "app/ProgramLog.h"

#include <atomic>

namespace talvo {

namespace {

std::atomic<TOperatingMode> g_mode{omStandard};
std::atomic<uint64_t> g_referenceSize{0};
std::function<void()> g_standardModeListener;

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

void SetStandardMode() {
    LogMessage(QStringLiteral("Standard Mode selected"));
    g_mode = omStandard;
    g_referenceSize = 0;
    if (g_standardModeListener)
        g_standardModeListener();
}

void SetStandardModeListener(std::function<void()> listener) {
    g_standardModeListener = std::move(listener);
}

} // namespace talvo
