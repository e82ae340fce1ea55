#pragma once
// The error numbers the worker reports for failures it finds itself. Where the system
// gave an error number, that number is reported instead; these are the closest errno
// values for the cases where it gave none.
#include <cerrno>

namespace talvo {

inline constexpr int kCannotDelete = EACCES;      // a file stays after being deleted
inline constexpr int kTestReadBack = EIO;         // the test file reads back different
inline constexpr int kWriteProtected = EROFS;     // the medium refuses every write
inline constexpr int kCannotMake = EIO;           // the test file is missing after writing
inline constexpr int kFolderNotEmpty = ENOTEMPTY; // a folder still holds entries after emptying
inline constexpr int kTestFileLeft = EEXIST;      // a test file of an earlier run stays
inline constexpr int kRequestAborted = ECANCELED; // a copy stopped because the job was stopped
inline constexpr int kDriveGone = ENODEV;         // another volume took the destination's place

} // namespace talvo
