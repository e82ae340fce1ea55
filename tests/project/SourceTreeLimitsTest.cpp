// Source trees that are hostile to a scan: links that lead back, paths longer than the
// system takes in one call, trees deeper than any destination, entries that cannot be
// read, targets no file system holds. Each scan must end, lose nothing silently and say
// what it left out.
#include "SourceScanFixture.h"

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class SourceTreeLimitsTest : public test::SourceScanFixture {
protected:
    std::unique_ptr<TTalvoProject> ScanFolder(const QString& source) {
        return Scan(QByteArray(), source.toUtf8() + " | Out\\=\n");
    }

    static void Link(const QString& target, const QString& link) {
        ASSERT_EQ(
            symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }

    static bool Reports(const TTalvoProject& project, const QString& text) {
        return !project.FChangeResultList.filter(text).isEmpty();
    }
};

} // namespace

TEST_F(SourceTreeLimitsTest, LinkBackToAFolderBeingReadIsNotEnteredAgain) {
    WriteFile(Source("/Tree/a.mp3"), "x");
    WriteFile(Source("/Tree/b.mp3"), "x");
    Link(".", Source("/Tree/self"));
    const auto project = ScanFolder(Source("/Tree"));
    EXPECT_EQ(test::Targets(*project), QStringList({"Out\\a.mp3", "Out\\b.mp3"}));
    EXPECT_TRUE(Reports(*project, "links back to the folder"))
        << project->FChangeResultList.join('\n').toStdString();
    EXPECT_TRUE(project->FSourceReadFailures.empty());
}

TEST_F(SourceTreeLimitsTest, SeveralLoopsEndWithEachFileOnce) {
    WriteFile(Source("/Loops/x/y/c.mp3"), "x");
    Link("..", Source("/Loops/x/up"));
    Link("../..", Source("/Loops/x/y/top"));
    Link("x", Source("/Loops/again"));
    const auto project = ScanFolder(Source("/Loops"));
    // The folder linked from the top is a folder of its own name, read once there.
    EXPECT_EQ(test::Targets(*project), QStringList({"Out\\again\\y\\c.mp3", "Out\\x\\y\\c.mp3"}));
    EXPECT_TRUE(Reports(*project, "links back"));
}

TEST_F(SourceTreeLimitsTest, FilesBelowPathsLongerThanTheSystemTakesAreFound) {
    const QByteArray name(200, 'd');
    ASSERT_FALSE(test::MakeDeepTree(Source("/Deep"), name, 25, "low.mp3").isEmpty());
    const auto project = ScanFolder(Source("/Deep"));
    // Found, not taken for an empty folder, and refused by name: no destination holds it.
    EXPECT_FALSE(Reports(*project, "empty folder"));
    EXPECT_TRUE(Reports(*project, "too long for any destination"));
    EXPECT_TRUE(project->FSourceList.empty());
    EXPECT_TRUE(project->FSourceReadFailures.empty());
}

TEST_F(SourceTreeLimitsTest, TreesDeeperThanAnyDestinationStopWithAFailure) {
    ASSERT_FALSE(test::MakeDeepTree(Source("/Abyss"), "a", 300, "bottom.mp3").isEmpty());
    const auto project = ScanFolder(Source("/Abyss"));
    EXPECT_TRUE(Reports(*project, "folder levels deep"));
    ASSERT_EQ(project->FSourceReadFailures.size(), 1u);
    EXPECT_TRUE(project->FSourceList.empty());
}

TEST_F(SourceTreeLimitsTest, EntriesThatCannotBeReadAreFailuresNotEmptyFolders) {
    WriteFile(Source("/Broken/good.mp3"), "x");
    Link("nowhere.mp3", Source("/Broken/dangling.mp3"));
    Link("circle", Source("/Broken/circle"));
    const auto project = ScanFolder(Source("/Broken"));
    EXPECT_EQ(test::Targets(*project), QStringList({"Out\\good.mp3"}));
    ASSERT_EQ(project->FSourceReadFailures.size(), 2u);
    EXPECT_EQ(project->FSourceReadFailures[0].path, Source("/Broken/circle"));
    EXPECT_EQ(project->FSourceReadFailures[0].error, ELOOP);
    EXPECT_EQ(project->FSourceReadFailures[1].error, ENOENT);
    EXPECT_TRUE(Reports(*project, "Cannot read " + Source("/Broken/dangling.mp3")));
    EXPECT_FALSE(project->UpdateSourceList());
}

TEST_F(SourceTreeLimitsTest, TargetTooDeepForAnyFileSystemIsRefusedForItsSpecification) {
    WriteFile(Source("/Plain/a.mp3"), "x");
    const QByteArray deepTarget = QByteArray("d\\").repeated(30000);
    const auto project = Load("TargetPlayer=Custom\nMultiLevelFolders=4\n",
                              Source("/Plain").toUtf8() + " | " + deepTarget + "=\n");
    EXPECT_TRUE(project->FSourceList.empty());
    EXPECT_TRUE(Reports(*project, "too long for any destination"));
}
