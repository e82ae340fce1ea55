#pragma once
// The scale of a drive job's progress bar. It counts units, not bytes, so that formatting,
// emptying, copying and hashing weigh roughly by how long they take. The weights of one
// source entry are the entry's own (TSourceRec::ProgressForCopy and ProgressForVerify).
#include <cstdint>

namespace talvo {

inline constexpr int64_t kStartUnits = 5;
inline constexpr int64_t kTestUnits = 25;
inline constexpr int64_t kQuickFormatUnits = 40;
inline constexpr int64_t kFullFormatBytesPerUnit = 10240000;
// Every folder emptied, the top folder included.
inline constexpr int64_t kEmptyFolderUnits = 5;
// The scan and the checks of the drive as a whole. They are never added one by one: the
// final state decides what the bar shows.
inline constexpr int64_t kDriveCheckUnits = 10;

} // namespace talvo
