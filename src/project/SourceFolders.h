#pragma once
// Reading source folders during one scan. A folder is opened through the handle of its
// parent, so the depth of a tree is not limited by the length of a path, and known by
// device and inode, which tells a link that leads back to a folder being walked. Each
// folder is listed once however many file specifications name it, and only the entries a
// name pattern selects are examined further.
// Hidden entries are those whose name starts with "."; links are followed, other special
// files left out.
#include "support/FileDescriptor.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace talvo {

struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

// A folder open for reading; copies share the handle.
class OpenFolder {
public:
    OpenFolder(FileDescriptor&& fd, FolderId id)
        : fd_(std::make_shared<FileDescriptor>(std::move(fd))), id_(id) {}
    int Fd() const { return fd_->Get(); }
    FolderId Id() const { return id_; }

private:
    std::shared_ptr<FileDescriptor> fd_;
    FolderId id_;
};

struct SourceEntry {
    enum class Kind { File, Folder, Special, Unreadable };
    QString name;
    Kind kind = Kind::Special;
    int64_t size = 0;
    QDateTime time;
    // Why an unreadable entry (a link to nothing, no access) could not be examined: errno.
    int error = 0;
};

class SourceFolders {
public:
    // The folder at path (links followed); nullopt with errno set when there is none or it
    // cannot be opened. A path opened before during this scan is not opened again.
    std::optional<OpenFolder> Open(const QString& path);
    // The sub-folder name of parent, the same way.
    static std::optional<OpenFolder> OpenChild(const OpenFolder& parent, const QString& name);

    // The entries of folder whose names match the wildcard pattern, special files left
    // out: files first, then folders, then those that cannot be examined, each in name
    // order. An error in listing the folder itself is returned in *error.
    QList<SourceEntry> Matching(const OpenFolder& folder, const QString& pattern,
                                bool includeHidden, int* error);

    // Reads the folder at path and, below it, the folders the pattern selects, on as many
    // threads as the machine has cores, so that Matching later finds them read. Folders
    // whose path is too long for one call are left to Matching.
    void Prefetch(const QString& path, const QString& pattern, bool includeHidden, int maxLevels);

private:
    struct Name {
        QString name;
        std::optional<SourceEntry> entry; // examined on first use
    };
    struct Listing {
        std::vector<Name> names;          // in name order
        QHash<QString, QList<int>> byKey; // TextKey of a name -> its places in names
        int error = 0;
    };
    static Listing ReadListing(int fd);
    Listing& ListingOf(const OpenFolder& folder);
    static const SourceEntry& Examine(int fd, Name& name);
    // The places in the listing of the names the pattern selects.
    static std::vector<int> Places(Listing& listing, const QString& pattern, bool includeHidden);

    struct IdHash {
        size_t operator()(const FolderId& id) const noexcept;
    };
    std::unordered_map<FolderId, Listing, IdHash> listings_;
    // Folders opened by path, so that many file specifications of one folder open it once;
    // a few hundred handles at most.
    struct Opening {
        std::optional<OpenFolder> folder;
        int error;
    };
    QHash<QString, Opening> openedPaths_;
};

// The visible entries of a folder, the same way, each examined: for small folders read
// once (announcement files).
QList<SourceEntry> ListFolder(const QString& folder, bool includeHidden);

// File times as the file systems of removable drives keep them: local time with the
// seconds rounded down to an even number.
QDateTime EvenSecondLocalTime(int64_t secondsSinceEpoch);

} // namespace talvo
