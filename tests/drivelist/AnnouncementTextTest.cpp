// What is said of drives that reached a state the operator acts on, in English and German:
// a lone drive by name, several counted per state in the order their states came.
#include "drivelist/AnnouncementText.h"

#include "support/Translation.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// "OX1:Complete" is the drive OX1 showing the state word "Complete"; n* repeats a change
// for n drives.
QList<AnnouncedChange> Changes(const QStringList& specs) {
    QList<AnnouncedChange> changes;
    for (const QString& spec : specs) {
        const qsizetype star = spec.indexOf(u'*');
        const int drives = star < 0 ? 1 : spec.left(star).toInt();
        const QStringList parts = spec.mid(star + 1).split(u':');
        for (int i = 0; i < drives; ++i)
            changes.append({parts[0], parts[1]});
    }
    return changes;
}

TEST(AnnouncementText, ALoneDriveIsNamedAndSeveralAreCountedPerStateInTheirOrder) {
    const struct {
        const char* language;
        QStringList changes;
        const char* said;
    } cases[] = {
        {"English", {"OX1:Complete"}, "Stick OX1 Complete"},
        {"English", {"20*x:Complete"}, "20 sticks Complete"},
        {"English",
         {"9*x:Complete", "3:Failed", "11*x:Complete"},
         "20 sticks Complete, 1 stick Failed"},
        {"English",
         {"1:Lost", "2:Over 32GB", "3:Over 32GB", "4:Cancelled"},
         "1 stick Lost, 2 sticks Over 32GB, 1 stick Cancelled"},
        {"English", {}, ""},
        {"Deutsch", {"OX1:Fertig"}, "Stick OX1 Fertig"},
        {"Deutsch", {"3:Fehlgeschlagen"}, "Stick 3 Fehlgeschlagen"},
        {"Deutsch",
         {"20*x:Fertig", "3:Fehlgeschlagen"},
         "20 Sticks Fertig, Ein Stick Fehlgeschlagen"},
    };
    for (const auto& c : cases) {
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/%1.lng").arg(c.language),
                     QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"));
        EXPECT_EQ(AnnouncementText(Changes(c.changes)), QString::fromUtf8(c.said))
            << c.language << ": " << c.changes.join(", ").toStdString();
    }
    UnloadLanguage();
}

TEST(AnnouncementText, AVolumeIsNamedByItsLabelAndAFolderByItsOwnName) {
    const struct {
        const char* drive;
        const char* label;
        bool isFolder;
        const char* name;
    } cases[] = {
        {"/media/op/OX1/", "OX1", false, "OX1"},
        {"/media/op/3A1F-22B0/", "", false, "3A1F-22B0"},
        // The label a folder's volume has does not tell one folder from the next.
        {"/srv/copies/stick3/", "rootfs", true, "stick3"},
        {"/", "", true, "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenDriveName(c.drive, c.label, c.isFolder), c.name) << c.drive;
}

} // namespace
} // namespace talvo
