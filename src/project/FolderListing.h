#pragma once
// Reading a source folder: its visible entries with size and file time, files first and
// then folders, each in ASCII-folded name order, so that they reach the source list in the
// list's own order. Hidden entries are those whose name starts with "."; links are
// followed, other special files left out.
#include <QDateTime>
#include <QList>
#include <QString>

namespace talvo {

struct FolderEntry {
    QString name;
    QString key; // TextKey of the name, for sorting
    bool isFolder = false;
    int64_t size = 0;
    QDateTime time;
};

// An empty list for a folder that cannot be read.
QList<FolderEntry> ListFolder(const QString& folder, bool includeHidden);

// File times as the file systems of removable drives keep them: local time with the
// seconds rounded down to an even number.
QDateTime EvenSecondLocalTime(int64_t secondsSinceEpoch);

} // namespace talvo
