#pragma once
// Folders of "\"-delimited target paths as the detail file list groups them: the root is
// the empty folder, and a folder keeps a leading "\" (a player file's place) so that it
// stays apart from the folder of the same name without one.
#include <QString>

namespace talvo {

// The text before the last "\": the folder of a file ("A\B\x.mp3" lies in "A\B"), of a
// folder entry ("A\B\" lies in "A\B") and the parent of a folder ("A\B" lies in "A").
QString FolderPart(const QString& path);
// Path levels below the root: "" 0, "A" 1, "A\B" and "\A\B" 2.
int FolderLevel(const QString& folder);
// The folder itself or one of its sub-folders; every folder is within the root.
bool IsWithinFolder(const QString& path, const QString& folder);
// As the operator reads a folder: with a trailing "\", the root as "\".
QString FolderDisplay(const QString& folder);
// The last component of a file or folder path ("A\B\" gives "B"); the root gives "\".
QString LastName(const QString& path);

} // namespace talvo
