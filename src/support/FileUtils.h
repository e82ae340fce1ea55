#pragma once
// Small file and folder helpers on native paths, which reach files by their bytes
// (FileNameBytes.h).
#include <QDateTime>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace talvo {

// System litter that never counts as content of a folder.
bool IsSkipFile(const QString& name);
// Files (not folders, not hidden) matching a wildcard pattern such as "/a/b/*.mp3".
int CountFiles(const QString& pattern);
void CountFilesAndFolders(const QString& folder, bool recurse, int& files, int& folders);
bool FolderIsEmpty(const QString& folder);
bool DeleteFileForced(const QString& file);
bool RemoveFolderForced(const QString& folder);
// Last-write time as a local date-time; a null QDateTime when it cannot be read.
QDateTime FileTimeOrZero(const QString& file);
// Whether path names anything, and whether a folder, links followed.
bool PathExists(const QString& path);
bool IsFolder(const QString& path);
// A time in milliseconds since the epoch as a local date-time, the offset taken from the C
// library instead of Qt's time zone code, which costs far more for every file of a scan.
QDateTime LocalDateTime(int64_t msecsSinceEpoch);

struct FileFacts {
    int64_t size = 0;
    QDateTime time;
};
// Size and last-write time of a regular file, with one look at it (links followed);
// nothing for anything else.
std::optional<FileFacts> RegularFileFacts(const QString& file);
std::optional<FileFacts> RegularFileFacts(const struct stat& st);
// 0 on success, 2 when the source time cannot be read, else the errno of the failure.
int SetFileTimeFrom(const QString& target, const QString& source);
QString ProgramVersion();

} // namespace talvo
