#pragma once
// The sizes of target files on a destination, as verification checks them: a link counts
// as what it points at, and anything but a regular file has no size.
#include "support/FileDescriptor.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

std::optional<int64_t> RegularFileSize(const QString& path);

// Looks up the files of one folder after another: each folder is opened once, and its files
// are found by name in it, without walking the folder's whole path for every file. Holds the
// folder open: keep it no longer than the walk, so that the volume can be unmounted after.
class FolderByFolderSizes {
public:
    std::optional<int64_t> SizeOf(const QString& path);

private:
    QString folderPath_;
    std::optional<FileDescriptor> folder_;
};

} // namespace talvo
