/*
 * Reports sizes of regular files by a stat that follows links. The stat runs either from the
 * working directory or from a folder descriptor that is kept while successive paths share a
 * folder.
 */
#include "copy/TargetSizes.h"

#include "support/FileNameBytes.h"

#include <sys/stat.h>

namespace talvo {

namespace {

std::optional<int64_t> RegularFileSizeAt(int folderFd, const QString& path) {
    struct stat info {};
    // Flags 0 follow a link, so a link counts as what it points at, and a dangling link gives
    // nothing.
    if (fstatat(folderFd, EncodeFileName(path).constData(), &info, 0) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_size;
}

} // namespace

std::optional<int64_t> RegularFileSize(const QString& path) {
    return RegularFileSizeAt(AT_FDCWD, path);
}

std::optional<int64_t> FolderByFolderSizes::SizeOf(const QString& path) {
    // The folder part keeps its slash: "/m/x/a.mp3" splits into "/m/x/" and "a.mp3".
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const QStringView folder = QStringView(path).left(nameStart);
    if (!folder_ || folder != folderPath_) {
        folderPath_ = folder.toString();
        folder_.emplace(folderPath_, O_PATH | O_DIRECTORY);
    }
    // A folder that failed to open stays cached, so its files all give nothing until the folder
    // changes.
    if (!folder_->IsValid())
        return std::nullopt;
    return RegularFileSizeAt(folder_->Get(), path.mid(nameStart));
}

} // namespace talvo
