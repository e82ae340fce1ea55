#pragma once
// Small file and folder helpers on native paths.
#include <QDateTime>
#include <QString>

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
// 0 on success, 2 when the source time cannot be read, else the errno of the failure.
int SetFileTimeFrom(const QString& target, const QString& source);
QString ProgramVersion();

} // namespace talvo
