/*
 * Opens folders by path or through a parent's handle, lists each folder once per device and inode,
 * and examines only the entries a name pattern picks. Open caches its results by path, failures
 * included along with their errno. ListingOf caches listings by FolderId, and Prefetch can fill
 * that cache ahead of time. Matching goes from ListingOf to Places, which picks indexes, to
 * Examine, which stats each picked name on first use and stores the result in the listing for
 * later patterns. ListFolder uses a short-lived SourceFolders for a single listing.
 */
#include "project/SourceFolders.h"

#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/LongPaths.h"
#include "support/TextUtils.h"
#include "support/Wildcard.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

namespace talvo {

namespace {

// On success the descriptor moves into the OpenFolder along with the device and inode that
// identify the folder; on failure errno is left as open or fstat set it.
std::optional<OpenFolder> Opened(FileDescriptor&& fd) {
    if (!fd.IsValid())
        return std::nullopt;
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0)
        return std::nullopt;
    return OpenFolder(std::move(fd), {st.st_dev, st.st_ino});
}

bool HasWildcard(const QString& pattern) {
    return pattern.contains(u'*') || pattern.contains(u'?');
}

// Ranks for the stable sort in Matching; Special entries are dropped before it, so rank 2 means
// Unreadable.
int KindOrder(SourceEntry::Kind kind) {
    switch (kind) {
    case SourceEntry::Kind::File:
        return 0;
    case SourceEntry::Kind::Folder:
        return 1;
    default:
        return 2;
    }
}

} // namespace

QDateTime EvenSecondLocalTime(int64_t secondsSinceEpoch) {
    // Rounds down to an even second for negative times too: in C++ -3 % 2 is -1, and ((-1) + 2) %
    // 2 is 1, so -3 becomes -4, while 5 becomes 4.
    return LocalDateTime((secondsSinceEpoch - ((secondsSinceEpoch % 2) + 2) % 2) * 1000);
}

std::optional<OpenFolder> SourceFolders::Open(const QString& path) {
    constexpr qsizetype kMaxOpenedPaths = 256;
    const auto known = openedPaths_.constFind(path);
    if (known != openedPaths_.cend()) {
        // A cached failure restores its errno too, so the caller sees the same error as on the
        // first try.
        errno = known->error;
        return known->folder;
    }
    std::optional<OpenFolder> folder = Opened(OpenAnyLength(path, O_RDONLY | O_DIRECTORY));
    // Saved at once, because the hash operations below may change errno.
    const int error = errno;
    // The cache is dropped whole once it reaches 256 paths, which bounds the handles it holds.
    if (openedPaths_.size() >= kMaxOpenedPaths)
        openedPaths_.clear();
    openedPaths_.insert(path, {folder, folder ? 0 : error});
    errno = error;
    return folder;
}

std::optional<OpenFolder> SourceFolders::OpenChild(const OpenFolder& parent, const QString& name) {
    return Opened(FileDescriptor(::openat(parent.Fd(), EncodeFileName(name).constData(),
                                          O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

size_t SourceFolders::IdHash::operator()(const FolderId& id) const noexcept {
    return std::hash<uint64_t>()(uint64_t(id.inode) * 31 + uint64_t(id.device));
}

SourceFolders::Listing SourceFolders::ReadListing(int fd) {
    Listing listing;
    // A stream of its own: the folder's handle stays free for opening what is in it.
    const int stream = dup(fd);
    DIR* dir = stream < 0 ? nullptr : fdopendir(stream);
    if (!dir) {
        listing.error = errno;
        if (stream >= 0)
            close(stream);
        return listing;
    }
    // A dup'd descriptor shares its file offset with the original, so the stream is rewound in
    // case the folder was read through it before.
    rewinddir(dir);
    // errno is cleared before each readdir, because a null return means either the end or an
    // error, and only errno tells them apart.
    errno = 0;
    while (const dirent* d = readdir(dir)) {
        if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
            listing.names.push_back({DecodeFileName(d->d_name), std::nullopt});
        errno = 0;
    }
    listing.error = errno;
    closedir(dir);
    // Stable, so names that compare equal keep the order readdir gave.
    std::stable_sort(listing.names.begin(), listing.names.end(),
                     [](const Name& a, const Name& b) { return CompareText(a.name, b.name) < 0; });
    return listing;
}

SourceFolders::Listing& SourceFolders::ListingOf(const OpenFolder& folder) {
    const auto known = listings_.find(folder.Id());
    if (known != listings_.end())
        return known->second;
    return listings_[folder.Id()] = ReadListing(folder.Fd());
}

const SourceEntry& SourceFolders::Examine(int fd, Name& name) {
    // Each name is stat'ed at most once per listing; later patterns reuse the stored entry.
    if (name.entry)
        return *name.entry;
    SourceEntry& entry = name.entry.emplace();
    entry.name = name.name;
    struct stat st {};
    // Flags 0 follow links, so a dangling link or a denied entry becomes Unreadable with its
    // errno; anything neither folder nor regular file keeps the default Special.
    if (fstatat(fd, EncodeFileName(name.name).constData(), &st, 0) != 0) {
        entry.kind = SourceEntry::Kind::Unreadable;
        entry.error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        entry.kind = SourceEntry::Kind::Folder;
    } else if (S_ISREG(st.st_mode)) {
        entry.kind = SourceEntry::Kind::File;
        entry.size = int64_t(st.st_size);
        entry.time = EvenSecondLocalTime(st.st_mtim.tv_sec);
    }
    return entry;
}

std::vector<int> SourceFolders::Places(Listing& listing, const QString& pattern,
                                       bool includeHidden) {
    std::vector<int> places;
    const auto visible = [&](int i) {
        return includeHidden || !listing.names[size_t(i)].name.startsWith(u'.');
    };
    if (HasWildcard(pattern)) {
        for (int i = 0; i < int(listing.names.size()); ++i)
            if (visible(i) && MatchesWildcard(pattern, listing.names[size_t(i)].name))
                places.push_back(i);
        return places;
    }
    // A file specification that names one file: many of them may name files of one folder,
    // so the folder's names are indexed once.
    if (listing.byKey.isEmpty())
        for (int i = 0; i < int(listing.names.size()); ++i)
            listing.byKey[TextKey(listing.names[size_t(i)].name)].append(i);
    // Several names may share a TextKey, so each key maps to a list of places.
    for (const int i : listing.byKey.value(TextKey(pattern)))
        if (visible(i))
            places.push_back(i);
    return places;
}

QList<SourceEntry> SourceFolders::Matching(const OpenFolder& folder, const QString& pattern,
                                           bool includeHidden, int* error) {
    Listing& listing = ListingOf(folder);
    *error = listing.error;
    QList<SourceEntry> entries;
    for (const int i : Places(listing, pattern, includeHidden)) {
        const SourceEntry& entry = Examine(folder.Fd(), listing.names[size_t(i)]);
        if (entry.kind != SourceEntry::Kind::Special)
            entries.append(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return KindOrder(a.kind) < KindOrder(b.kind);
    });
    return entries;
}

QList<SourceEntry> ListFolder(const QString& folder, bool includeHidden) {
    SourceFolders folders;
    const std::optional<OpenFolder> open = folders.Open(folder);
    if (!open)
        return {};
    int error = 0;
    QList<SourceEntry> entries =
        folders.Matching(*open, QStringLiteral("*.*"), includeHidden, &error);
    // Only files and folders remain.
    entries.removeIf([](const SourceEntry& e) { return e.kind == SourceEntry::Kind::Unreadable; });
    return entries;
}

} // namespace talvo
