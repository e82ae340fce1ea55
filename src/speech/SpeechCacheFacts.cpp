/*
 * Lists every regular file under the cache folder on a background thread that the constructor
 * starts. Folders are walked with an explicit stack of open descriptors rather than by recursion.
 * The first call to Of waits for the walk and keeps the table; later calls only look up. A path
 * missing from the table is looked at on disk. The destructor waits for a walk whose result no one
 * collected, so the thread never outlives the object.
 */
#include "speech/SpeechCacheFacts.h"

#include "support/FileDescriptor.h"
#include "support/FileNameBytes.h"

#include <dirent.h>
#include <memory>
#include <vector>

namespace talvo {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

struct PendingFolder {
    int fd;
    QString path; // ends in "/"
};

// Lists the folder open at folder.fd into facts; its sub-folders are added to pending.
// Links are not followed (a loop would never end): a linked file is looked at when asked for.
void ReadFolder(const PendingFolder& folder, QHash<QString, FileFacts>& facts,
                std::vector<PendingFolder>& pending) {
    // fdopendir takes over the descriptor, and closedir then closes it; only when fdopendir fails
    // must the descriptor be closed here.
    const std::unique_ptr<DIR, DirCloser> dir(fdopendir(folder.fd));
    if (!dir) {
        ::close(folder.fd);
        return;
    }
    while (const dirent* entry = readdir(dir.get())) {
        const char* name = entry->d_name;
        // Skips "." and "..", which would lead back up the tree or into the same folder.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        struct stat st {};
        // An entry that vanished or cannot be looked at is skipped.
        if (fstatat(dirfd(dir.get()), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Keys are the given folder path plus the decoded names, so a lookup must spell the path
        // the same way.
        const QString path = folder.path + DecodeFileName(name);
        if (S_ISDIR(st.st_mode)) {
            const int child =
                openat(dirfd(dir.get()), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                pending.push_back({child, path + u'/'});
        } else if (const std::optional<FileFacts> file = RegularFileFacts(st)) {
            facts.insert(path, *file);
        }
    }
}

} // namespace

SpeechCacheFacts::SpeechCacheFacts(const QString& folder)
    : reading_(std::async(std::launch::async, &SpeechCacheFacts::Read, folder)) {}

SpeechCacheFacts::~SpeechCacheFacts() {
    if (reading_.valid())
        reading_.wait();
}

SpeechCacheFacts::FactsByPath SpeechCacheFacts::Read(const QString& folder) {
    FactsByPath facts;
    std::vector<PendingFolder> pending;
    // A missing or unreadable folder leaves pending empty, so the table stays empty.
    const int top = ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top >= 0)
        pending.push_back({top, folder});
    while (!pending.empty()) {
        // Taken from the back, so the walk is depth first; each pending folder holds an open
        // descriptor until it is read.
        const PendingFolder next = pending.back();
        pending.pop_back();
        ReadFolder(next, facts, pending);
    }
    return facts;
}

std::optional<FileFacts> SpeechCacheFacts::Of(const QString& file) {
    if (!facts_)
        facts_ = reading_.get();
    const auto known = facts_->constFind(file);
    return known != facts_->cend() ? std::optional<FileFacts>(*known) : RegularFileFacts(file);
}

} // namespace talvo
