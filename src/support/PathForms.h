#pragma once
// Tests of the path forms a destination may be written in. They look at the text only;
// Windows forms ("E:\", "\\server\share\") are kept so that project files and settings
// written on either system read the same.
#include <QString>

namespace talvo {

// "E:" or "E:\Music": a letter and a colon.
bool IsDriveLetterPath(const QString& path);
// The text ends with ":\", as in "E:\".
bool IsDriveRoot(const QString& path);
// Starts with two backslashes.
bool IsUncPath(const QString& path);
// Starts with "\??\", the form of a volume mount-point target.
bool IsNtPath(const QString& path);
// Empty, "E:", or a root folder.
bool IsRootOrEmpty(const QString& path);

} // namespace talvo
