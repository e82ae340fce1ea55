// The folder list of a printed report: runs of entries per folder, their labels, the
// parent lines above them and the counts, without drawing anything.
#include "report/ReportFolderList.h"

#include "support/Translation.h"

#include <gtest/gtest.h>

namespace talvo {

static void PrintTo(const ReportLine& line, std::ostream* out) {
    *out << (line.kind == ReportLineKind::Parent ? "parent " : "folder ") << line.number << " \""
         << line.label.toStdString() << "\" count " << line.count << " depth " << line.depth;
}

namespace {

ReportLine Parent(const QString& path, int depth) {
    return {ReportLineKind::Parent, path, 0, 0, depth};
}

ReportLine Folder(int number, const QString& label, int64_t count, int depth) {
    return {ReportLineKind::Folder, label, number, count, depth};
}

// Entries whose source file lies in a folder named like the target's last folder, unless
// given.
ReportEntry Entry(const QString& target, const QString& sourceFolder = QString(),
                  const QString& description = QString()) {
    const QString folder = sourceFolder.isEmpty() ? QStringLiteral("Source") : sourceFolder;
    return {target, "/music/" + folder + "/file.mp3", description};
}

class ReportFolderListTest : public ::testing::Test {
protected:
    ReportFolderListTest() {
        LoadLanguage(QStringLiteral(TALVO_SOURCE_DIR "/data/English.lng"), QString());
    }
    ~ReportFolderListTest() override { UnloadLanguage(); }
};

TEST_F(ReportFolderListTest, FilesInTheRootAloneAreTheMainFolder) {
    EXPECT_EQ(ReportFolderList({Entry("a.mp3"), Entry("b.mp3"), Entry("c.mp3")}),
              (std::vector{Folder(1, "Main folder", 3, 0)}));
    EXPECT_TRUE(ReportFolderList({}).empty());
    // With a description, the root has no name to show.
    EXPECT_TRUE(ReportFolderList({Entry("a.mp3", "", "Stories")}).empty());
}

// Files in the root among folders are not listed: only a project of root files alone is.
TEST_F(ReportFolderListTest, FilesInTheRootBesideFoldersAreNotListed) {
    EXPECT_EQ(ReportFolderList({Entry("a.mp3"), Entry("Music\\b.mp3")}),
              (std::vector{Folder(1, "Music", 1, 0)}));
    EXPECT_EQ(ReportFolderList({Entry("Music\\b.mp3"), Entry("a.mp3")}),
              (std::vector{Folder(1, "Music", 1, 0)}));
}

TEST_F(ReportFolderListTest, NumberedFoldersTellWhereTheyCameFromUnderOneParentLine) {
    const std::vector<ReportEntry> entries = {Entry("A\\1\\a.mp3", "Talk One"),
                                              Entry("A\\1\\b.mp3", "Talk One"),
                                              Entry("A\\2\\c.mp3", "Talk Two")};
    EXPECT_EQ(ReportFolderList(entries),
              (std::vector{Parent("A\\", 0), Folder(1, "1 Talk One", 2, 1),
                           Folder(2, "2 Talk Two", 1, 1)}));
}

TEST_F(ReportFolderListTest, LabelsOfFolders) {
    const struct {
        const char* why;
        std::vector<ReportEntry> entries;
        QString label;
    } cases[] = {
        {"a named folder shows its name", {Entry("Music\\Album\\a.mp3", "Talk")}, "Album"},
        {"a description comes before the source folder",
         {Entry("05\\a.mp3", "Talk", "Chapter five")},
         "05 Chapter five"},
        {"the first description of the run counts",
         {Entry("05\\a.mp3", "Talk"), Entry("05\\b.mp3", "Talk", "First"),
          Entry("05\\c.mp3", "Talk", "Second")},
         "05 First"},
        {"the source folder of the run's last entry counts",
         {Entry("05\\a.mp3", "Early"), Entry("05\\b.mp3", "Late")},
         "05 Late"},
        {"a source folder of the same name adds nothing", {Entry("05\\a.mp3", "05")}, "05"},
        {"a numbered source folder adds nothing", {Entry("05\\a.mp3", "12")}, "05"},
        {"a name beyond whole numbers is a name",
         {Entry("20240101120000\\a.mp3", "Talk")},
         "20240101120000"},
    };
    for (const auto& c : cases) {
        const std::vector<ReportLine> lines = ReportFolderList(c.entries);
        ASSERT_FALSE(lines.empty()) << c.why;
        EXPECT_EQ(lines.back().label, c.label) << c.why;
        EXPECT_EQ(lines.back().count, int64_t(c.entries.size())) << c.why;
    }
}

// An empty folder's entry is the folder itself, so the folder it names is its own.
TEST_F(ReportFolderListTest, AnEmptyFolderNamesItsOwnSourceFolder) {
    EXPECT_EQ(ReportFolderList({{"07\\", "/music/Quiet Hour/", QString()}}),
              (std::vector{Folder(1, "07 Quiet Hour", 1, 0)}));
}

TEST_F(ReportFolderListTest, RunsJoinFoldersWithoutRegardToCaseButOnlyWhenConsecutive) {
    EXPECT_EQ(ReportFolderList({Entry("Music\\a.mp3"), Entry("MUSIC\\b.mp3")}),
              (std::vector{Folder(1, "Music", 2, 0)}));
    EXPECT_EQ(ReportFolderList({Entry("A\\a.mp3"), Entry("B\\b.mp3"), Entry("A\\c.mp3")}),
              (std::vector{Folder(1, "A", 1, 0), Folder(2, "B", 1, 0), Folder(3, "A", 1, 0)}));
}

TEST_F(ReportFolderListTest, ParentLinesShowWhatTheLinesBeforeHaveNot) {
    EXPECT_EQ(ReportFolderList({Entry("A\\B\\C\\a.mp3")}),
              (std::vector{Parent("A\\", 0), Parent("A\\B\\", 1), Folder(1, "C", 1, 2)}));
    EXPECT_EQ(
        ReportFolderList({Entry("A\\1\\a.mp3"), Entry("b\\1\\b.mp3"), Entry("a\\2\\c.mp3")}),
        (std::vector{Parent("A\\", 0), Folder(1, "1 Source", 1, 1), Parent("b\\", 0),
                     Folder(2, "1 Source", 1, 1), Parent("a\\", 0), Folder(3, "2 Source", 1, 1)}));
    // A folder just listed is not listed again as the parent of the next.
    EXPECT_EQ(ReportFolderList({Entry("Music\\a.mp3"), Entry("Music\\Album\\b.mp3")}),
              (std::vector{Folder(1, "Music", 1, 0), Folder(2, "Album", 1, 1)}));
    // A parent only counts as shown as a whole folder name.
    EXPECT_EQ(ReportFolderList({Entry("AB\\x\\a.mp3"), Entry("A\\y\\b.mp3")}),
              (std::vector{Parent("AB\\", 0), Folder(1, "x", 1, 1), Parent("A\\", 0),
                           Folder(2, "y", 1, 1)}));
}

} // namespace
} // namespace talvo
