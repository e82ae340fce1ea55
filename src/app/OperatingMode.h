#pragma once
// The station's operating mode: Standard, Fast Copy (every drive that arrives is copied
// with the one open project) or Fast Verify (verified), and in Fast Copy the size of the
// first drive handled, against which later drives are measured.
#include <atomic>
#include <cstdint>

namespace talvo {

enum TOperatingMode : uint8_t { omStandard, omFastCopy, omFastVerify };

// Read by drive workers too: every part is atomic.
class StationMode {
public:
    TOperatingMode Current() const { return fMode.load(); }
    void Set(TOperatingMode mode) { fMode = mode; }
    // 0 until a drive is handled in Fast Copy mode, and again after Standard mode is chosen.
    uint64_t ReferenceSize() const { return fReferenceSize.load(); }
    void SetReferenceSize(uint64_t bytes) { fReferenceSize = bytes; }
    // Back to Standard mode: the reference size is forgotten, the program log says so and
    // Events().StandardModeChosen tells whoever shows the mode.
    void ReturnToStandard();

private:
    std::atomic<TOperatingMode> fMode{omStandard};
    std::atomic<uint64_t> fReferenceSize{0};
};

// The program's one station mode.
StationMode& ProgramMode();

} // namespace talvo
