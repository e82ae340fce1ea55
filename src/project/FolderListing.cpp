/*
 * Reads one folder through POSIX directory calls and collects regular files and folders, with
 * their sizes and even-second local times. It then sorts each group by its folded name key and
 * returns the files ahead of the folders.
 */
#include "project/FolderListing.h"

#include "support/TextUtils.h"

#include <QFile>
#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>

namespace talvo {

// The offset comes from localtime_r, which, unlike a conversion through the time zone
// database each time, costs no system call per file.
QDateTime EvenSecondLocalTime(int64_t secondsSinceEpoch) {
    // Rounds down to an even second, also for times before the epoch. The double modulo gives 1
    // for both -3 and 3, so -3 becomes -4 and 3 becomes 2.
    const time_t seconds = time_t(secondsSinceEpoch - ((secondsSinceEpoch % 2) + 2) % 2);
    struct tm local {};
    localtime_r(&seconds, &local);
    // The offset is the one localtime_r found for that very second.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

QList<FolderEntry> ListFolder(const QString& folder, bool includeHidden) {
    QList<FolderEntry> files;
    QList<FolderEntry> folders;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    while (const dirent* d = readdir(dir)) {
        const QString name = QFile::decodeName(d->d_name);
        if (name == u"." || name == u"..")
            continue;
        if (name.startsWith(u'.') && !includeHidden)
            continue;
        // With flag 0, fstatat follows links, so a link to a folder is listed as a folder. An
        // entry that cannot be examined is skipped.
        struct stat st {};
        if (fstatat(dirfd(dir), d->d_name, &st, 0) != 0)
            continue;
        // Devices, pipes and sockets match neither test and are dropped.
        if (S_ISDIR(st.st_mode))
            folders.append({name, TextKey(name), true, 0, {}});
        else if (S_ISREG(st.st_mode))
            files.append({name, TextKey(name), false, int64_t(st.st_size),
                          EvenSecondLocalTime(st.st_mtim.tv_sec)});
    }
    // Closed only after the loop, because fstatat works through dirfd(dir).
    closedir(dir);
    const auto byName = [](const FolderEntry& a, const FolderEntry& b) { return a.key < b.key; };
    std::stable_sort(files.begin(), files.end(), byName);
    std::stable_sort(folders.begin(), folders.end(), byName);
    return files + folders;
}

} // namespace talvo
