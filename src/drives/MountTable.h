#pragma once
// The kernel's table of mounted file systems (/proc/self/mountinfo): which volume a path
// lies on, where a volume is mounted, and which device backs it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace talvo {

struct MountEntry {
    int id = 0;
    int parentId = 0;
    dev_t device = 0;   // st_dev of the files on it
    QString root;       // the part of the file system mounted here, "/" for a whole volume
    QString mountPoint; // always with a trailing "/"
    QString fsType;     // as the kernel names it: "vfat", "fuseblk", "nfs4"...
    QString source;     // "/dev/sdb1", "server:/export", "tmpfs"...
    QString superOptions;

    // Mounted from a block device node ("/dev/..."), as volumes are.
    bool HasDeviceSource() const;
    // The value of "name=value" in the super options, empty when absent.
    QString SuperOption(const QString& name) const;
};

using MountTable = QList<MountEntry>;

MountTable ParseMountInfo(const QByteArray& text);
// An empty table when it cannot be read.
MountTable ReadMountTable();
QString MountInfoPath();

// The mount that holds a path: the last mounted entry whose mount point is the longest
// prefix of the path. The path is taken as given; callers resolve symbolic links first.
std::optional<MountEntry> MountContaining(const MountTable& table, const QString& path);
// The topmost mount whose mount point is exactly the folder.
std::optional<MountEntry> MountAt(const MountTable& table, const QString& folder);
// Every entry mounted from the device node.
MountTable MountsOfSource(const MountTable& table, const QString& source);

// A folder path made absolute and clean, symbolic links resolved when it exists, with a
// trailing "/".
QString NormalFolderPath(const QString& path);

} // namespace talvo
