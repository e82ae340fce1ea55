/*
 * Text-only tests of destination path forms, each looking at a fixed prefix or suffix.
 */
#include "support/PathForms.h"

#include "support/PathUtils.h"
#include "support/TextUtils.h"

namespace talvo {

bool IsDriveLetterPath(const QString& path) {
    return path.size() >= 2 && IsAsciiLetter(path.at(0)) && path.at(1) == u':';
}

bool IsDriveRoot(const QString& path) {
    return path.endsWith(QStringLiteral(":\\"));
}

bool IsUncPath(const QString& path) {
    return path.startsWith(QStringLiteral("\\\\"));
}

bool IsNtPath(const QString& path) {
    return path.startsWith(QStringLiteral("\\??\\"));
}

bool IsRootOrEmpty(const QString& path) {
    // Here "E:" with any character before the colon counts, unlike in IsDriveLetterPath;
    // IsRootFolder decides the other cases.
    return path.isEmpty() || (path.size() == 2 && path.at(1) == u':') || IsRootFolder(path);
}

} // namespace talvo
