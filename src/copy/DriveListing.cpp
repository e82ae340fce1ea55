#include "copy/DriveListing.h"

#include "drives/MountTable.h"
#include "drives/VolumeProbe.h"
#include "support/FileNameBytes.h"
#include "support/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace talvo {

namespace {

// The FUSE driver for FAT shows the volume-label entry of the root folder as an empty
// file, named as an 8.3 name would be ("Copy Test" becomes "CopyTes.t"). It is no content
// and must neither be counted nor deleted. Empty when the destination is no such volume.
QString FuseFatLabelEntry(const QString& drivePath) {
    const std::optional<MountEntry> mount = MountAt(ReadMountTable(), NormalFolderPath(drivePath));
    if (!mount || mount->fsType != u"fuse" || !mount->HasDeviceSource())
        return QString();
    const std::optional<VolumeSignature> signature = ProbeVolume(mount->source);
    if (!signature || signature->type != u"vfat" || signature->label.isEmpty())
        return QString();
    const QString label = signature->label.leftJustified(11);
    const QString name = label.left(8).remove(u' ');
    const QString extension = label.mid(8, 3).remove(u' ');
    return extension.isEmpty() ? name : name + u'.' + extension;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// What a folder entry is, told by the directory itself where the file system says so,
// else by the entry's own inode (never by what a link points at).
struct EntryKind {
    bool isFolder = false;
    bool isLink = false;
};

std::optional<EntryKind> KindOf(int dirFd, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN)
        return EntryKind{entry.d_type == DT_DIR, entry.d_type == DT_LNK};
    struct stat info {};
    if (fstatat(dirFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return EntryKind{S_ISDIR(info.st_mode), S_ISLNK(info.st_mode)};
}

// A link's size is that of what it points at, 0 when that is gone.
int64_t SizeOf(int dirFd, const char* name, bool isLink) {
    struct stat info {};
    return fstatat(dirFd, name, &info, isLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0
               ? int64_t(info.st_size)
               : 0;
}

bool IsHiddenFromWalks(const QString& name, const QString& labelEntry, int dirFd,
                       const dirent& entry, const EntryKind& kind) {
    return SameText(name, QStringLiteral("System Volume Information")) ||
           (!labelEntry.isEmpty() && name == labelEntry && !kind.isFolder &&
            SizeOf(dirFd, entry.d_name, kind.isLink) == 0);
}

} // namespace

QList<DriveEntry> ListDriveFolder(const QString& drivePath, const QString& folder,
                                  EntrySizes sizes) {
    QList<DriveEntry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(
        opendir(EncodeFileName(drivePath + folder).constData()));
    if (!dir)
        return entries;
    const int dirFd = dirfd(dir.get());
    const QString labelEntry = folder.isEmpty() ? FuseFatLabelEntry(drivePath) : QString();
    while (const dirent* entry = readdir(dir.get())) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        const std::optional<EntryKind> kind = KindOf(dirFd, *entry);
        if (!kind)
            continue;
        const QString name = DecodeFileName(entry->d_name);
        if (folder.isEmpty() && IsHiddenFromWalks(name, labelEntry, dirFd, *entry, *kind))
            continue;
        const bool isFolder = kind->isFolder;
        const int64_t size =
            !isFolder && sizes == EntrySizes::Read ? SizeOf(dirFd, entry->d_name, kind->isLink) : 0;
        entries.append({folder + name, isFolder, name.startsWith(u'.'), size});
    }
    std::sort(entries.begin(), entries.end(), [](const DriveEntry& a, const DriveEntry& b) {
        return a.relativePath < b.relativePath;
    });
    return entries;
}

} // namespace talvo
