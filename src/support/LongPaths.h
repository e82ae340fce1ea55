#pragma once
// Opening files and folders whose path is longer than the system takes in one call
// (PATH_MAX): such a path is followed one folder at a time, each opened through the
// handle of the one before, as a tree that deep can only be walked.
#include "support/FileDescriptor.h"

namespace talvo {

// open(2) of path with flags (O_CLOEXEC added), whatever its length; invalid with errno set
// on failure.
FileDescriptor OpenAnyLength(const QString& path, int flags, mode_t mode = 0);

} // namespace talvo
