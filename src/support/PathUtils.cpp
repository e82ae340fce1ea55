/*
 * Path handling on plain strings that accepts Windows forms (drive prefixes, backslashes,
 * "\\server\share") and POSIX forms alike. The helpers in the anonymous namespace classify
 * prefixes and find delimiters, with either slash counting as one, and the public functions join,
 * resolve, trim and split paths with them. NativeTargetPath turns a backslash target path below a
 * destination into a POSIX path and refuses absolute, drive-prefixed and ".." targets.
 * IsTargetInside and TargetPathFits put quick text tests in front of that full work.
 */
#include "support/PathUtils.h"

#include "support/TextUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace talvo {

namespace {

bool IsDelimiter(QChar c) {
    return c == u'\\' || c == u'/';
}

bool StartsWithDelimiter(const QString& path) {
    return !path.isEmpty() && IsDelimiter(path.front());
}

bool StartsWithTwoDelimiters(const QString& path) {
    return path.size() >= 2 && IsDelimiter(path.at(0)) && IsDelimiter(path.at(1));
}

// "X:" with any character for X, as drive prefixes are read everywhere but in the root tests.
bool HasDrivePrefix(const QString& path) {
    return path.size() >= 2 && path.at(1) == u':';
}

bool HasLetterDrivePrefix(const QString& path) {
    return HasDrivePrefix(path) && IsAsciiLetter(path.at(0));
}

bool IsShortDriveRoot(const QString& path) {
    return path.size() == 3 && HasDrivePrefix(path) && path.at(2) == u'\\';
}

bool IsNtNamespacePath(const QString& path) {
    return path.startsWith(QStringLiteral("\\??\\"));
}

qsizetype IndexOfDelimiter(const QString& path, qsizetype from) {
    for (qsizetype i = from; i < path.size(); ++i) {
        if (IsDelimiter(path.at(i)))
            return i;
    }
    return -1;
}

qsizetype LastIndexOfDelimiter(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsDelimiter(path.at(i)))
            return i;
    }
    return -1;
}

// Length of "\\server\share\" at the start of a network path, the whole length when the
// share name ends the path, -1 for a path that is not a network path.
qsizetype NetworkRootLength(const QString& path) {
    // Example: "\\srv\share\a" has afterServer 5 and afterShare 11, so the result is 12, covering
    // "\\srv\share\"; "\\srv" gives its whole length, 5.
    if (!StartsWithTwoDelimiters(path))
        return -1;
    const qsizetype afterServer = IndexOfDelimiter(path, 2);
    if (afterServer < 0)
        return path.size();
    const qsizetype afterShare = IndexOfDelimiter(path, afterServer + 1);
    return afterShare < 0 ? path.size() : afterShare + 1;
}

// The length of the part of a path that PathTopFolder never cuts: "C:\", "\", "\\srv\".
qsizetype RootPrefixLength(const QString& path) {
    // Examples: "\\srv\share" gives 6 ("\\srv\"), so the share name is its top folder; "C:\x"
    // gives 3, "C:x" 2, "\x" 1 and "x" 0.
    if (StartsWithTwoDelimiters(path)) {
        const qsizetype afterServer = IndexOfDelimiter(path, 2);
        return afterServer < 0 ? path.size() : afterServer + 1;
    }
    if (HasDrivePrefix(path))
        return path.size() > 2 && IsDelimiter(path.at(2)) ? 3 : 2;
    return StartsWithDelimiter(path) ? 1 : 0;
}

bool StopsFolderSearch(const QString& path) {
    // Ends the climb in NearestExistingFolder at a root or at empty text, where no parent is left
    // to try.
    return path.isEmpty() || path == u"\\" || path == u"/" ||
           (path.size() == 2 && HasDrivePrefix(path)) || IsShortDriveRoot(path);
}

QString ParentFolderWithDelimiter(const QString& path) {
    // Example: "C:\a\b\" is stripped to "C:\a\b" and gives "C:\a\"; text with no delimiter gives
    // the empty string, which stops the search.
    const QString stripped = StripTrailingDelimiter(path);
    return stripped.left(LastIndexOfDelimiter(stripped) + 1);
}

// A relative source specification in a project file may be written with "\"; below a POSIX
// folder that can only mean "/".
QString RelativeToFolder(const QString& base, const QString& path) {
    if (base.startsWith(u'/')) {
        QString posix = path;
        return PathJoin(base, posix.replace(u'\\', u'/'));
    }
    return PathJoin(base, path);
}

bool RefuseTarget(const QString& targetPath, const QString& reason, QString* error) {
    if (error)
        *error = QStringLiteral("The target path \"%1\" is refused: %2.").arg(targetPath, reason);
    return false;
}

bool CheckTargetInside(const QString& targetPath, const QString& rest, QString* error) {
    if (StartsWithDelimiter(rest))
        return RefuseTarget(targetPath, QStringLiteral("it is an absolute path"), error);
    if (HasDrivePrefix(rest))
        return RefuseTarget(targetPath, QStringLiteral("it has a drive prefix"), error);
    return true;
}

} // namespace

QString PathJoin(const QString& a, const QString& b) {
    if (b.isEmpty())
        return a;
    if (a.isEmpty())
        return b;
    QString joined;
    joined.reserve(a.size() + 1 + b.size());
    joined += a;
    // The separator added is '/' only when the inputs hold '/' and no '\': "a/b" + "c" gives
    // "a/b/c", while "a" + "c" gives "a\c".
    if (!IsDelimiter(a.back())) {
        const bool forward = a.contains(u'/') || b.contains(u'/');
        const bool backward = a.contains(u'\\') || b.contains(u'\\');
        joined += forward && !backward ? u'/' : u'\\';
    }
    joined += b;
    return joined;
}

QString PathJoinDir(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    // Example: ("C:\x", "") gives "C:\x\"; an empty a returns b unchanged.
    if (b.isEmpty())
        return EndsWithPathDelimiter(a) ? a : a + u'\\';
    return PathJoin(a, b);
}

QString ResolvePath(const QString& base, const QString& path) {
    const bool absolute = path.size() >= 3 && HasDrivePrefix(path) && IsDelimiter(path.at(2));
    // Absolute forms such as "C:\x", "\\srv\x" and "/x" are returned as given.
    if (absolute || StartsWithTwoDelimiters(path) || path.startsWith(u'/'))
        return path;
    // A drive-relative "D:x" goes under a base that starts with a delimiter: base "\work" gives
    // "D:\work\x".
    if (HasDrivePrefix(path)) {
        if (StartsWithDelimiter(base))
            return path.left(2) + PathJoin(base, path.mid(2));
        return path;
    }
    // A root-relative "\x" takes the drive of the base: base "C:\a" gives "C:\x".
    if (StartsWithDelimiter(path))
        return HasDrivePrefix(base) ? base.left(2) + path : path;
    // A bare drive base gets no delimiter: "C:" with "x" gives "C:x".
    if (base.size() == 2 && HasDrivePrefix(base))
        return base + path;
    return RelativeToFolder(base, path);
}

QString PathTopFolder(const QString& path) {
    // Example: "C:\a\b" has a root of 3 and its next delimiter at 4, giving "C:\a"; "/usr/lib"
    // gives "/usr"; with no further delimiter the path is returned whole.
    const qsizetype end = IndexOfDelimiter(path, RootPrefixLength(path));
    return end < 0 ? path : path.left(end);
}

bool EndsWithPathDelimiter(const QString& path) {
    return !path.isEmpty() && IsDelimiter(path.back());
}

QString StripTrailingDelimiter(const QString& path) {
    // Keeps "X:\" and a lone "\" or "/" as they are, so a root never loses its delimiter.
    if (path.size() < 2 || !EndsWithPathDelimiter(path) || IsShortDriveRoot(path))
        return path;
    return path.chopped(1);
}

QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

QString ForwardToBackslash(const QString& path) {
    QString result = path;
    return result.replace(u'/', u'\\');
}

QString BackslashToForward(const QString& path) {
    return QString(path).replace(u'\\', u'/');
}

QString LongPathName(const QString& path) {
    // The "\\?\" prefix only lifts the Windows limit of 260 characters; POSIX file calls
    // have no such limit, so there is nothing to add.
    return path;
}

QString NearestExistingFolder(const QString& path, bool progFilesFallback) {
    QString folder = path;
    // Example: for "/m/x/y" where only "/m" exists, the tries are "/m/x/" and then "/m/", which is
    // returned with its trailing slash.
    while (!QFileInfo(folder).isDir()) {
        if (StopsFolderSearch(folder))
            return progFilesFallback ? QCoreApplication::applicationDirPath() : QString();
        folder = ParentFolderWithDelimiter(folder);
    }
    return folder;
}

QString StripDrive(const QString& path) {
    // Example: "E:\Music\a.mp3" gives "Music\a.mp3", and TargetFolderOf then gives "Music"; a file
    // at the root gives an empty folder.
    const QString rest = HasDrivePrefix(path) ? path.mid(2) : path;
    return rest.startsWith(u'\\') ? rest.mid(1) : rest;
}

QString TargetFolderOf(const QString& targetPath) {
    const QString relative = StripDrive(targetPath);
    const qsizetype last = relative.lastIndexOf(u'\\');
    return last < 0 ? QString() : relative.left(last);
}

QString PathRoot(const QString& path) {
    const qsizetype networkRoot = NetworkRootLength(path);
    if (networkRoot >= 0)
        return path.left(networkRoot);
    if (IsNtNamespacePath(path))
        return path;
    if (HasLetterDrivePrefix(path))
        return path.left(2) + u'\\';
    if (path.startsWith(u'/'))
        return QStringLiteral("/");
    return QString();
}

bool IsRootFolder(const QString& path) {
    if (path == u"\\" || path == u"/" || IsNtNamespacePath(path))
        return true;
    if (IsShortDriveRoot(path))
        return IsAsciiLetter(path.front());
    const qsizetype networkRoot = NetworkRootLength(path);
    if (networkRoot != path.size() || !EndsWithPathDelimiter(path))
        return false;
    // Both the server and the share name must be present: "\\server\share\".
    const qsizetype afterServer = IndexOfDelimiter(path, 2);
    // afterServer > 2 requires a server name of at least one character, and the second test a
    // share name of at least one: "\\srv\\" and "\\\s\" both fail.
    return afterServer > 2 && afterServer + 1 < path.size() - 1;
}

bool EndsWithBackslash(const QString& path) {
    // Empty text counts as ending with a backslash.
    return path.isEmpty() || path.back() == u'\\';
}

// Example: destination "/media/usb" with target "\Music\.\a\" gives "/media/usb/Music/a/". Both
// '\' and '/' split the target, empty and "." parts are dropped, and a trailing delimiter is kept.
// A second leading delimiter, a drive prefix or any ".." part gives an error and an empty result.
QString NativeTargetPath(const QString& destination, const QString& targetPath, QString* error) {
    if (destination.isEmpty()) {
        if (error)
            *error = QStringLiteral("No destination folder is given for the target path \"%1\".")
                         .arg(targetPath);
        return QString();
    }
    const QString rest = targetPath.startsWith(u'\\') ? targetPath.mid(1) : targetPath;
    if (!CheckTargetInside(targetPath, rest, error))
        return QString();
    QString result = WithTrailingSlash(destination);
    result.reserve(result.size() + rest.size());
    bool any = false;
    for (const QStringView component : QStringView(rest).tokenize(u'\\')) {
        for (const QStringView part : component.tokenize(u'/')) {
            if (part == u"..") {
                RefuseTarget(targetPath, QStringLiteral("it contains a \"..\" component"), error);
                return QString();
            }
            if (part.isEmpty() || part == u".")
                continue;
            if (any)
                result += u'/';
            result += part;
            any = true;
        }
    }
    if (any && EndsWithPathDelimiter(rest))
        result += u'/';
    return result;
}

} // namespace talvo

namespace talvo {

bool IsTargetInside(const QString& targetPath, QString* why) {
    // Most paths are plain: no ".." anywhere, no ":" and no leading delimiter after the one
    // "\\" a target may start with. Only the others need the full examination.
    const QStringView rest = QStringView(targetPath).mid(targetPath.startsWith(u'\\') ? 1 : 0);
    bool plain = !(rest.startsWith(u'\\') || rest.startsWith(u'/'));
    for (qsizetype i = 0; plain && i < rest.size(); ++i)
        plain = rest[i] != u':' && !(rest[i] == u'.' && i + 1 < rest.size() && rest[i + 1] == u'.');
    // Text outside the quick form, such as "x..y", gets the full NativeTargetPath check against
    // "/", which accepts "x..y" because no part is exactly ".."; a refusal fills why.
    return plain || !NativeTargetPath(QStringLiteral("/"), targetPath, why).isEmpty();
}

bool TargetPathFits(const QString& targetPath, QString* why) {
    constexpr qsizetype kMaxBytes = 4096;
    constexpr qsizetype kMaxLevels = 255;
    // Every ordinary path is shorter than this: a level takes two characters at least, and a
    // character three UTF-8 bytes at most.
    if (targetPath.size() < 2 * kMaxLevels)
        return true;
    const qsizetype bytes = targetPath.toUtf8().size();
    // Levels are the backslashes after one trailing delimiter is removed, plus one: "a\b\" has 2.
    const qsizetype levels = StripTrailingDelimiter(targetPath).count(u'\\') + 1;
    if (bytes <= kMaxBytes && levels <= kMaxLevels)
        return true;
    if (why)
        *why = QStringLiteral("It takes %1 bytes and %2 levels, where file systems allow %3 "
                              "bytes and %4 levels.")
                   .arg(bytes)
                   .arg(levels)
                   .arg(kMaxBytes)
                   .arg(kMaxLevels);
    return false;
}

} // namespace talvo
