#pragma once
// The target files on a destination as verification finds and reads them: reached from the
// destination's top without a link or another volume on the way, regular files only. A link
// where a target belongs is no copy, whatever it points at, and a file on another volume is
// not on the drive.
#include "copy/DriveListing.h"
#include "support/FileDescriptor.h"

#include <QString>
#include <optional>
#include <sys/stat.h>

namespace talvo {

// Looks up the files of one folder after another: each folder is opened once, and its files
// are found by name in it, without walking the folder's whole path for every file. Holds the
// destination open: keep it no longer than the walk, so that the volume can be unmounted
// after.
class TargetFiles {
public:
    explicit TargetFiles(const QString& drivePath);

    // folder: the destination's path and a folder below it.
    bool HasFolder(const QString& folder) const;
    // target: the destination's path and a path below it. Nothing when no regular file is
    // there.
    std::optional<struct stat> Find(const QString& target);
    // The file Find found last, opened for reading; invalid, with errno set, when another
    // file has taken its place since.
    FileDescriptor OpenFound(const struct stat& found) const;

private:
    QString drivePath_;
    DriveTree tree_;
    QByteArray folderPath_;
    std::optional<FileDescriptor> folder_;
    QByteArray name_;
};

// A target as Find found it, and what opens it.
struct FoundTarget {
    const TargetFiles& targets;
    const struct stat& facts;
};

// True when the open file is no longer as it was found: written to, grown or cut.
bool ChangedSince(int fd, const struct stat& found);

} // namespace talvo
