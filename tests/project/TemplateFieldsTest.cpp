/*
 * Checks how entry, folder and project records fill {{Field}} placeholders in template text with
 * their own values.
 */
#include "ProjectFixture.h"

using namespace talvo;

namespace {

class TemplateFieldsTest : public test::ProjectFixture {};

} // namespace

TEST_F(TemplateFieldsTest, EntryFieldsWithAndWithoutPrefix) {
    TSourceRec e(2, "/srv/Music/Album/Song.MP3", "Album\\Disc 1\\Song.mp3", 1234,
                 QDateTime(QDate(2025, 3, 4), QTime(5, 6, 8)), {}, false, false);
    e.Dir1Id = 7;
    e.NameId = 12;
    const QString all = "{{FileSpecId}}|{{SorsPath}}|{{SorsDir}}|{{SorsName}}|{{SorsExt}}|"
                        "{{FilePath}}|{{FileDir}}|{{FileDir1}}|{{FileDir2}}|{{FileDir3}}|"
                        "{{FileName}}|{{FileExt}}|{{Dir1Seq}}|{{Dir2Seq}}|{{NameSeq}}|"
                        "{{FileSize}}|{{FileDate}}|{{FileTime}}";
    // Sors fields come from the source path and File fields from the target. FileDir3 is empty
    // with only two folders, Dir1Id 7 gives 007, and the unset Dir2Id gives 0-1.
    EXPECT_EQ(e.ParseRecord(all, ""),
              "2|/srv/Music/Album/Song.MP3|/srv/Music/Album|Song.MP3|.MP3|"
              "Album\\Disc 1\\Song.mp3|Album\\Disc 1|Album|Disc 1||Song.mp3|.mp3|007|0-1|012|"
              "1234|2025-03-04|2025-03-04 05:06:08");
    // With prefix A, AFileSize is filled whatever its case, while the bare field stays as written.
    EXPECT_EQ(e.ParseRecord("{{AFileSize}} {{afilesize}} {{FileSize}}", "A"),
              "1234 1234 {{FileSize}}");
    EXPECT_EQ(e.ParseRecord("", "A"), "");
}

TEST_F(TemplateFieldsTest, FolderFields) {
    TSourceDirRec d;
    d.TargetDir = "001_Album\\002_Disc";
    d.Dir1Id = 1;
    d.Dir2Id = 2;
    d.DirCount = 3;
    d.FileCount = 4;
    d.TrackCount = 5;
    d.FileSize = 6;
    // Dir gives the folder part of TargetDir, here also the first level, and the unset Dir3Id
    // gives 0-1.
    EXPECT_EQ(d.ParseRecord("{{Path}}|{{Dir}}|{{Dir1}}|{{Dir2}}|{{Dir3}}|{{Dir1Seq}}|{{Dir3Seq}}|"
                            "{{FolderCount}}|{{FileCount}}|{{TrackCount}}|{{FileSize}}",
                            ""),
              "001_Album\\002_Disc|001_Album|001_Album|002_Disc||001|0-1|3|4|5|6");
}

TEST_F(TemplateFieldsTest, ProjectFields) {
    TTalvoProject project{QStringLiteral("Fields")};
    // Without entries both fields are empty. Afterwards, FirstTop is the first entry's DerivePath
    // and FirstDir is its folder.
    EXPECT_EQ(project.ParseRecord("[{{FirstTop}}][{{FirstDir}}]"), "[][]");
    project.AddSourcePath(-1, "/s/a.mp3", "001\\a.mp3", 1, {}, {}, false, false);
    project.FSourceList[0]->DerivePath = "001\\a.mp3";
    EXPECT_EQ(project.ParseRecord("{{FirstTop}}|{{FirstDir}}|{{ProgData}}"),
              "001\\a.mp3|001|" + folders_.ProgData());
}
