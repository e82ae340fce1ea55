#pragma once
// The naming rules of the target layout: depth limits and sequence numbers of folders and
// tracks. Pure functions over "\"-delimited target paths.
#include <QString>

namespace talvo {

// (x + 1) mod 1000: 999 is followed by 0, a level not in use (-1) becomes 0.
int NextSeq(int x);
// Joins the components beyond maxLevels to the last kept one with a blank:
// "A\B\C\" with 2 levels gives "A\B C\".
QString FlattenFolderLevel(const QString& path, int maxLevels);
// 0: another top folder, 1: same top folder but another second level, and so on; a number
// going backwards at a level counts one level higher (-1 at the top).
int LevelOfChange(const QString& previous, const QString& next);
QString SequenceFolderPath(int id1, int id2, int id3, const QString& dir, bool six, bool before);
QString SequenceFileName(int id1, int id2, int id3, int nameId, const QString& name, bool six,
                         bool before);
// Removes a six-digit number and "_" left in front of a name by an earlier layout.
QString StripSequencePrefix(const QString& text);

} // namespace talvo
