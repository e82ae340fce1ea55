#include "copy/DriveListing.h"

#include "drives/MountTable.h"
#include "drives/VolumeProbe.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// Opens path below the folder top without following a link anywhere on the way and without
// crossing onto another volume; a ".." cannot climb out either.
int OpenBeneath(int top, const QByteArray& path, int flags) {
    open_how how{};
    how.flags = uint64_t(flags | O_NOFOLLOW | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
    const QByteArray relative = path.isEmpty() ? QByteArrayLiteral(".") : path;
    return int(syscall(SYS_openat2, top, relative.constData(), &how, sizeof how));
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// What a folder entry is, told by the directory itself where the file system says so,
// else by the entry's own inode (never by what a link points at).
struct EntryKind {
    bool isFolder = false;
    int64_t size = 0;
};

std::optional<EntryKind> KindOf(int dirFd, const dirent& entry, EntrySizes sizes) {
    if (entry.d_type != DT_UNKNOWN && sizes == EntrySizes::Skip)
        return EntryKind{entry.d_type == DT_DIR, 0};
    struct stat info {};
    if (fstatat(dirFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(info.st_mode);
    return EntryKind{isFolder, isFolder ? 0 : int64_t(info.st_size)};
}

bool IsHiddenFromWalks(const QString& name, const QString& labelEntry, int dirFd,
                       const dirent& entry) {
    if (SameText(name, QStringLiteral("System Volume Information")))
        return true;
    struct stat info {};
    return !labelEntry.isEmpty() && name == labelEntry &&
           fstatat(dirFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_size == 0;
}

QByteArray ParentOf(const QByteArray& path) {
    return path.left(path.lastIndexOf('/') + 1);
}

QByteArray NameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Owner write permission stands in for the read-only attribute. A link is never changed:
// the change would reach through it to whatever it points at.
void AddOwnerWrite(int folderFd, const char* name, mode_t type) {
    struct stat info {};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        (info.st_mode & S_IFMT) == type && !(info.st_mode & S_IWUSR))
        fchmodat(folderFd, name, info.st_mode | S_IWUSR, AT_SYMLINK_NOFOLLOW);
}

} // namespace

DriveTree::DriveTree(const QString& drivePath)
    : drivePath_(drivePath), top_(drivePath, O_PATH | O_DIRECTORY),
      topError_(top_.IsValid() ? 0 : errno) {}

FileDescriptor DriveTree::OpenFolder(const QByteArray& folder, int flags) const {
    if (!top_.IsValid()) {
        errno = topError_;
        return FileDescriptor(-1);
    }
    return FileDescriptor(OpenBeneath(top_.Get(), folder, flags | O_DIRECTORY));
}

const QString& DriveTree::LabelEntry() const {
    if (!labelEntry_)
        labelEntry_ = FuseFatLabelEntry(drivePath_);
    return *labelEntry_;
}

QList<DriveEntry> DriveTree::List(const QByteArray& folder, EntrySizes sizes, int* error) const {
    QList<DriveEntry> entries;
    FileDescriptor folderFd = OpenFolder(folder, O_RDONLY);
    const std::unique_ptr<DIR, DirCloser> dir(folderFd.IsValid() ? fdopendir(folderFd.Get())
                                                                 : nullptr);
    if (error)
        *error = dir ? 0 : errno;
    if (!dir)
        return entries;
    folderFd.Release();
    const int dirFd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        const std::optional<EntryKind> kind = KindOf(dirFd, *entry, sizes);
        if (!kind)
            continue;
        const QByteArray localName(entry->d_name);
        const QString name = DecodeFileName(localName);
        if (folder.isEmpty() && IsHiddenFromWalks(name, LabelEntry(), dirFd, *entry))
            continue;
        entries.append({DecodeFileName(folder) + name, folder + localName, kind->isFolder,
                        name.startsWith(u'.'), kind->size});
    }
    std::sort(entries.begin(), entries.end(), [](const DriveEntry& a, const DriveEntry& b) {
        return a.relativePath < b.relativePath;
    });
    return entries;
}

int DriveTree::Remove(const QByteArray& path, mode_t type) const {
    const FileDescriptor parent = OpenFolder(ParentOf(path), O_PATH);
    if (!parent.IsValid())
        return errno;
    const QByteArray name = NameOf(path);
    AddOwnerWrite(parent.Get(), name.constData(), type);
    return unlinkat(parent.Get(), name.constData(), type == S_IFDIR ? AT_REMOVEDIR : 0) == 0
               ? 0
               : errno;
}

int DriveTree::DeleteFile(const QByteArray& path) const {
    return Remove(path, S_IFREG);
}

int DriveTree::RemoveFolder(const QByteArray& path) const {
    return Remove(path, S_IFDIR);
}

void DriveTree::Count(const QByteArray& folder, int& files, int& folders) const {
    for (const DriveEntry& entry : List(folder)) {
        if (entry.hidden)
            continue;
        if (entry.isFolder) {
            ++folders;
            Count(entry.localPath + '/', files, folders);
        } else if (!IsSkipFile(DecodeFileName(NameOf(entry.localPath)))) {
            ++files;
        }
    }
}

} // namespace talvo
