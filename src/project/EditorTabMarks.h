#pragma once
// The colours of the editor's page captions, which point the operator to what needs a
// look: no files yet, failed checks, duplicates among the changes, notes written.
#include <cstdint>

namespace talvo {

class TTalvoProject;

inline constexpr uint32_t kMarkDarkRed = 0xA00000;
inline constexpr uint32_t kMarkOrange = 0xB05000;
inline constexpr uint32_t kMarkDarkBlue = 0x000080;

// Each an RGB colour, 0 for a plain caption.
struct EditorTabMarks {
    uint32_t files = 0;
    uint32_t target = 0;
    uint32_t changes = 0;
    uint32_t notes = 0;
};

EditorTabMarks TabMarksOf(const TTalvoProject& project);

} // namespace talvo
