#pragma once
// Windows-style path arithmetic used for target paths (always "\"-delimited) and for
// source paths, which on Linux are POSIX paths: a path starting with "/" is absolute.
#include <QString>

namespace talvo {

QString PathJoin(const QString& a, const QString& b);
QString PathJoinDir(const QString& a, const QString& b);
QString ResolvePath(const QString& base, const QString& path);
QString PathTopFolder(const QString& path);
bool EndsWithPathDelimiter(const QString& path);
QString StripTrailingDelimiter(const QString& path);
// The path with one "/" at its end (a POSIX folder as this program keeps it).
QString WithTrailingSlash(const QString& path);
QString ForwardToBackslash(const QString& path);
// A source path as older project files may write it, with "\", made native.
QString BackslashToForward(const QString& path);
QString LongPathName(const QString& path);
// progFilesFallback: stop at the program's folder instead of returning "".
QString NearestExistingFolder(const QString& path, bool progFilesFallback);
QString StripDrive(const QString& path);
QString TargetFolderOf(const QString& targetPath);
QString PathRoot(const QString& path);
bool IsRootFolder(const QString& path);
bool EndsWithBackslash(const QString& path);

// The one place where a destination (a native folder written with a trailing "/") and a
// "\"-delimited target path become a native path. Returns an empty string, and sets
// *error when given, for a target that would leave the destination: a ".." component,
// an absolute path or a drive prefix.
QString NativeTargetPath(const QString& destination, const QString& targetPath,
                         QString* error = nullptr);

// True when the target path stays inside any destination; else *why says what is wrong.
bool IsTargetInside(const QString& targetPath, QString* why = nullptr);

// True when a file system can hold the target path: at most 4,096 bytes and 255 folder
// levels; else *why says which limit it passes.
bool TargetPathFits(const QString& targetPath, QString* why = nullptr);

} // namespace talvo
