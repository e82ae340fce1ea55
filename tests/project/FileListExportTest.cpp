// The source list written as a CSV file for diagnosis.
#include "ProjectFixture.h"

using namespace talvo;
using talvo::test::ReadFile;
using talvo::test::WriteFile;

namespace {

// A UTF-8 byte order mark, then the column names, ending in CR LF like every row.
const QByteArray kHeader = "\xEF\xBB\xBF"
                           "FileSpecId,SourcePath,TargetPath,DerivePath,FileSize,FileTime,"
                           "FileHash,ExactTarget,Duplicate,Excepted,Excluded,Failures,FailText\r\n";

class FileListExportTest : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project_ = std::make_unique<TTalvoProject>(QStringLiteral("Export"));
    }

    // Appends an entry with no hash and two false flags, and returns the one the project now owns
    // so a test can set more fields.
    TSourceRec& Add(int specId, const QString& source, const QString& target, int64_t size,
                    const QDateTime& time) {
        project_->FSourceList.push_back(std::make_unique<TSourceRec>(
            specId, source, target, size, time, QString(), false, false));
        return *project_->FSourceList.back();
    }

    // The space in the name makes the export handle a path that is not one word.
    QString OutPath() const { return folders_.Path("/Export files.csv"); }

    std::unique_ptr<TTalvoProject> project_;
};

} // namespace

// The expected text shows that spec ids are written one higher, flags as 0 or 1, sizes beyond 32
// bits in full, and times in short US form, a midnight time as the date alone.
TEST_F(FileListExportTest, WritesOneLinePerEntryInListOrder) {
    Add(0, "/srv/Talks/01 Intro.mp3", "Talks\\01 Intro.mp3", 100,
        QDateTime(QDate(2024, 3, 7), QTime(14, 5, 8)));
    TSourceRec& second = Add(2, "/srv/\"Best\" of/Süd.mp3", "Best\\Süd.mp3", 5368709120,
                             QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    second.DerivePath = "Best\\001 Süd.mp3";
    second.FileHash = "D41D8CD98F00B204E9800998ECF8427E";
    second.ExactTarget = true;
    second.Duplicate = true;
    second.Excepted = true;
    second.Excluded = true;
    second.Failures = 3;
    second.FailText = "bad, \"really\"";
    // A folder entry, with spec id -1 and a trailing separator in both paths.
    Add(-1, "/srv/Spoken/", "Spoken\\", 0, QDateTime(QDate(2024, 1, 2), QTime(0, 0, 1)));

    ASSERT_TRUE(project_->ExportSourceList(OutPath()));
    // An entry with no derive path set shows its target path in that column.
    EXPECT_EQ(ReadFile(OutPath()),
              kHeader +
                  "1,\"/srv/Talks/01 Intro.mp3\",\"Talks\\01 Intro.mp3\",\"Talks\\01 Intro.mp3\","
                  "100,\"3/7/24 2:05:08 PM\",\"\",0,0,0,0,0,\"\"\r\n" +
                  QString("3,\"/srv/\"Best\" of/Süd.mp3\",\"Best\\Süd.mp3\",\"Best\\001 Süd.mp3\","
                          "5368709120,\"12/31/23\",\"D41D8CD98F00B204E9800998ECF8427E\","
                          "1,1,1,1,3,\"bad, \"really\"\"\r\n")
                      .toUtf8() +
                  "0,\"/srv/Spoken/\",\"Spoken\\\",\"Spoken\\\",0,\"1/2/24 12:00:01 AM\","
                  "\"\",0,0,0,0,0,\"\"\r\n");
}

TEST_F(FileListExportTest, ReplacesAnOlderFileAndWritesTheHeaderForAnEmptyList) {
    // The old 10000-byte file must be replaced whole, leaving only the header for an empty list.
    WriteFile(OutPath(), QByteArray(10000, 'x'));
    ASSERT_TRUE(project_->ExportSourceList(OutPath()));
    EXPECT_EQ(ReadFile(OutPath()), kHeader);
}

TEST_F(FileListExportTest, UnwritablePathFails) {
    // A path below a plain file and a path naming a folder must both make the export return false.
    WriteFile(folders_.Path("/plain"), "a file, not a folder");
    EXPECT_FALSE(project_->ExportSourceList(folders_.Path("/plain/list.csv")));
    EXPECT_FALSE(project_->ExportSourceList(folders_.Path())); // a folder
}
