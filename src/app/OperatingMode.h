#pragma once
// The station's operating mode, one for the whole program: Standard, Fast Copy (every
// drive that arrives is copied with the one open project) or Fast Verify (verified).
#include <cstdint>
#include <functional>

namespace talvo {

enum TOperatingMode : uint8_t { omStandard, omFastCopy, omFastVerify };

TOperatingMode OperatingMode();
void SetOperatingMode(TOperatingMode mode);
// The size of the first drive handled in Fast Copy mode; 0 until then, and again after
// Standard mode is chosen.
uint64_t FastCopyReferenceSize();
void SetFastCopyReferenceSize(uint64_t bytes);
// Back to Standard mode: the reference size is forgotten, the program log says so and
// whoever shows the mode is told.
void SetStandardMode();
void SetStandardModeListener(std::function<void()> listener);

} // namespace talvo
