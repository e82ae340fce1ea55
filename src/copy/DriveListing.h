#pragma once
// The entries of a destination as the worker walks them: hidden entries too, "System Volume
// Information" and a FUSE driver's stand-in for the volume label at the top left out. A
// stick prepared elsewhere may hold anything a file system can: links out of the volume or
// back up its own tree, other volumes mounted inside it, names that are no UTF-8. So the
// walk starts from the destination's top, opened once, and reaches every folder below from
// there one name at a time, never through a symbolic link and never onto another volume; a
// link counts as a file, whatever it points at, and is deleted as one. No walk and no
// deletion ever leaves the destination.
#include "support/FileDescriptor.h"
#include "support/ReadableNames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

struct DriveEntry {
    QString relativePath; // below the destination, "/" between folders, no trailing "/"
    QByteArray localPath; // the same as the file system's bytes: what reaches the entry
    bool isFolder = false;
    bool hidden = false;
    int64_t size = 0; // of a file, when sizes were asked for; a link's own

    // For the operator: control characters and bytes that are no UTF-8 written out.
    QString Shown() const { return ReadableLocalName(localPath); }
};

// Directly in the destination's top folder. The destination may itself be a folder on a
// larger volume, so this is about the path below the destination, not the volume's root.
inline bool IsInTopFolder(const QString& relativePath) {
    return !relativePath.contains(u'/');
}

// Reading a file's size costs a look at its inode; most walks only need names and kinds.
enum class EntrySizes { Skip, Read };

// The destination, held open at its top: keep it no longer than one walk, so that the volume
// can be unmounted after. Folders are named by a folder entry's localPath and "/", the
// top by the empty text.
class DriveTree {
public:
    explicit DriveTree(const QString& drivePath);

    // Sorted by name. Nothing, with *error set to the errno, when the folder cannot be read.
    QList<DriveEntry> List(const QByteArray& folder, EntrySizes sizes = EntrySizes::Skip,
                           int* error = nullptr) const;
    // With open(2)'s flags; invalid, with errno set, when the folder cannot be reached.
    FileDescriptor OpenFolder(const QByteArray& folder, int flags) const;
    // 0 or errno. A read-only file or folder is made writable first.
    int DeleteFile(const QByteArray& path) const;
    int RemoveFolder(const QByteArray& path) const;
    // Files and folders at every depth below the folder, as CountFilesAndFolders counts
    // them: hidden entries and the desktop's thumbnail files left out.
    void Count(const QByteArray& folder, int& files, int& folders) const;

private:
    int Remove(const QByteArray& path, mode_t type) const;
    const QString& LabelEntry() const;

    QString drivePath_;
    FileDescriptor top_;
    int topError_;
    mutable std::optional<QString> labelEntry_;
};

} // namespace talvo
