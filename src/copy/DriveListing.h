#pragma once
// The entries of a folder on a destination as the worker walks them: hidden entries too,
// "System Volume Information" and a FUSE driver's stand-in for the volume label at the top
// left out. A symbolic link counts as a file
// whatever it points at, so no walk (and no deletion) ever leaves the destination.
#include <QList>
#include <QString>
#include <cstdint>

namespace talvo {

struct DriveEntry {
    QString relativePath; // below the destination, "/" between folders, no trailing "/"
    bool isFolder = false;
    bool hidden = false;
    int64_t size = 0;
};

// folder: below drivePath, empty for the top or ending with "/". Sorted by name.
QList<DriveEntry> ListDriveFolder(const QString& drivePath, const QString& folder);

} // namespace talvo
