#pragma once
// Files on a destination that are not content: the index and state files a player makes
// from the content (deleted so that it indexes the new content again) and the device log
// that the station writes into the destination's top folder.
#include <QString>

namespace talvo {

class TTalvoProject;

bool IsPlayerIndexFile(const QString& path);
// Whether the project's player keeps index files below the top folder too; other players'
// index files only count in the top folder.
bool PlayerIndexFilesInSubFolders(const TTalvoProject* project);
// relativePath is below the destination, with "/" between folders.
bool IsRemovablePlayerFile(const TTalvoProject* project, const QString& relativePath, bool hidden);
// "TalvoCopy <project title>.log", "TalvoCopy.log" without a project.
QString DeviceLogFileName(const TTalvoProject* project);
bool IsDeviceLogFile(const TTalvoProject* project, const QString& relativePath);

} // namespace talvo
