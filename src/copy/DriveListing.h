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
    int64_t size = 0; // of a file, when sizes were asked for
};

// Directly in the destination's top folder. The destination may itself be a folder on a
// larger volume, so this is about the path below the destination, not the volume's root.
inline bool IsInTopFolder(const QString& relativePath) {
    return !relativePath.contains(u'/');
}

// Reading a file's size costs a look at its inode; most walks only need names and kinds.
enum class EntrySizes { Skip, Read };

// folder: below drivePath, empty for the top or ending with "/". Sorted by name. A folder
// that cannot be read lists nothing.
QList<DriveEntry> ListDriveFolder(const QString& drivePath, const QString& folder,
                                  EntrySizes sizes = EntrySizes::Skip);

} // namespace talvo
