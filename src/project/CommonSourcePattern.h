#pragma once
// Paths added to a project together (picked in the source browser or dropped on the
// editor) become file specifications. When they are exactly the files that one pattern
// finds ("Track01.mp3" and "Track02.mp3" alone in their folder give "Track0*.mp3"), one
// specification with the pattern stands for them all, and follows the folder's content.
#include <QString>
#include <QStringList>

namespace talvo {

// The source specifications for paths added together, in the order to add them. baseDir: the
// folder that relative paths start from (the project file's).
QStringList SourceSpecsForAddedPaths(const QStringList& paths, const QString& baseDir);

} // namespace talvo
