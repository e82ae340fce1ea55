/*
 * Splits and compares "\"-delimited target folder paths as plain text; nothing here touches the
 * file system.
 */
#include "project/TargetFolderPaths.h"

namespace talvo {

QString FolderPart(const QString& path) {
    // With no "\", lastIndexOf gives -1, which is clamped to 0, so "x.mp3" lies in the root "".
    return path.left(std::max<qsizetype>(path.lastIndexOf(u'\\'), 0));
}

int FolderLevel(const QString& folder) {
    if (folder.isEmpty())
        return 0;
    return int(folder.count(u'\\')) + (folder.startsWith(u'\\') ? 0 : 1);
}

bool IsWithinFolder(const QString& path, const QString& folder) {
    if (folder.isEmpty())
        return true;
    // Checking the next character keeps "AB\x" out of folder "A", while "A\x" and "A" itself are
    // within it.
    return path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == u'\\');
}

QString FolderDisplay(const QString& folder) {
    return folder + u'\\';
}

QString LastName(const QString& path) {
    const QString name = path.endsWith(u'\\') ? path.left(path.size() - 1) : path;
    return name.isEmpty() ? QStringLiteral("\\") : name.mid(name.lastIndexOf(u'\\') + 1);
}

} // namespace talvo
