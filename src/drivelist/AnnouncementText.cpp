/*
 * Builds the spoken sentence from one window's changes. A single change is formatted with its
 * drive name and state word. Several are grouped by state word, each group uses the singular or
 * plural message with its count, and the groups are joined by commas.
 */
#include "drivelist/AnnouncementText.h"

#include "support/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace talvo {

namespace {

struct StateCount {
    QString word;
    int drives = 0;
};

// In the order each state first came.
QList<StateCount> CountedStates(const QList<AnnouncedChange>& changes) {
    QList<StateCount> counts;
    for (const AnnouncedChange& change : changes) {
        // A linear search keeps the order in which each word first came: the words Complete,
        // Failed, Complete give Complete with 2 drives, then Failed with 1.
        auto same = std::find_if(counts.begin(), counts.end(), [&](const StateCount& count) {
            return count.word == change.word;
        });
        if (same == counts.end())
            counts.append({change.word, 1});
        else
            ++same->drives;
    }
    return counts;
}

QString CountedText(const StateCount& count) {
    return MesgFormat(count.drives == 1 ? Msg::SpokenOneDriveState : Msg::SpokenDrivesState,
                      {QString::number(count.drives), count.word});
}

} // namespace

QString SpokenDriveName(const QString& drive, const QString& label, bool isFolder) {
    if (!isFolder && !label.isEmpty())
        return label;
    // cleanPath drops the trailing slash, so "/media/op/3/" gives "3". A root such as "/" has no
    // file name, so the whole drive string is spoken.
    const QString folder = QFileInfo(QDir::cleanPath(drive)).fileName();
    return folder.isEmpty() ? drive : folder;
}

QString AnnouncementText(const QList<AnnouncedChange>& changes) {
    if (changes.size() == 1)
        return MesgFormat(Msg::SpokenDriveState, {changes.first().name, changes.first().word});
    QStringList parts;
    for (const StateCount& count : CountedStates(changes))
        parts << CountedText(count);
    return parts.join(QStringLiteral(", "));
}

} // namespace talvo
