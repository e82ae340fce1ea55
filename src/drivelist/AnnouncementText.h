#pragma once
// What is said of drives that reached a state the operator acts on: one sentence for the
// changes of one window, in the language of the screen. A lone change names its drive
// ("Stick OX1 Complete"); several are counted per state, in the order their states first
// came ("20 sticks Complete, 1 stick Failed"). Counts stay numerals, which the voice reads
// in its own language.
#include <QList>
#include <QString>

namespace talvo {

struct AnnouncedChange {
    QString name; // SpokenDriveName
    QString word; // the state word its panel shows
};

// A volume by its label; a folder, or a volume without a label, by the name of its folder
// ("/media/op/3/" is "3"), which tells it from its neighbours where the whole path would not.
QString SpokenDriveName(const QString& drive, const QString& label, bool isFolder);
// Empty for no changes.
QString AnnouncementText(const QList<AnnouncedChange>& changes);

} // namespace talvo
