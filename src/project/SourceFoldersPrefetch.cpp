// Reading a source tree on several threads ahead of the scan, which then walks it in order
// without waiting for the file system: most of a scan's time is the system calls that list
// folders and examine their entries.
#include "project/SourceFolders.h"
#include "support/FileNameBytes.h"

#include <climits>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unordered_set>

namespace talvo {

namespace {

struct FolderTask {
    QString path; // native, with a trailing "/"
    int level;
};

struct IdHash {
    size_t operator()(const FolderId& id) const noexcept {
        return std::hash<uint64_t>()(uint64_t(id.inode) * 31 + uint64_t(id.device));
    }
};

} // namespace

void SourceFolders::Prefetch(const QString& path, const QString& pattern, bool includeHidden,
                             int maxLevels) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<FolderTask> tasks{{path.endsWith(u'/') ? path : path + u'/', 0}};
    std::unordered_set<FolderId, IdHash> taken;
    for (const auto& known : listings_)
        taken.insert(known.first);
    int busy = 0;

    // Lists one folder and examines what the pattern selects; the sub-folders among them
    // become tasks. Nothing of this object is touched outside the lock.
    const auto read = [&](const FolderTask& task) {
        const QByteArray encoded = EncodeFileName(task.path);
        if (encoded.size() >= PATH_MAX - NAME_MAX)
            return;
        const FileDescriptor fd(::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (!fd.IsValid() || fstat(fd.Get(), &st) != 0)
            return;
        const FolderId id{st.st_dev, st.st_ino};
        {
            const std::lock_guard lock(mutex);
            if (!taken.insert(id).second)
                return;
        }
        Listing listing = ReadListing(fd.Get());
        std::vector<FolderTask> found;
        for (const int i : Places(listing, pattern, includeHidden)) {
            const SourceEntry& entry = Examine(fd.Get(), listing.names[size_t(i)]);
            if (entry.kind == SourceEntry::Kind::Folder && task.level < maxLevels)
                found.push_back({task.path + entry.name + u'/', task.level + 1});
        }
        const std::lock_guard lock(mutex);
        listings_.emplace(id, std::move(listing));
        tasks.insert(tasks.end(), found.begin(), found.end());
    };
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !tasks.empty() || busy == 0; });
            if (tasks.empty())
                return;
            const FolderTask task = std::move(tasks.back());
            tasks.pop_back();
            ++busy;
            lock.unlock();
            read(task);
            lock.lock();
            --busy;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace talvo
