// Paths added together become one pattern when the pattern finds exactly them.
#include "project/CommonSourcePattern.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvo {
namespace {

// Each test gets its own temporary folder, so the "talks" folder holds only the files that test
// writes.
class CommonSourcePatternTest : public ::testing::Test {
protected:
    // Writes a small file under "talks" and returns its full path, so the pattern can later be
    // checked against what is really on disk.
    QString Add(const char* name) {
        const QString path = dir_.path() + "/talks/" + name;
        test::WriteFile(path, "audio");
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(CommonSourcePatternTest, TwoFilesAloneInTheirFolderBecomeOnePattern) {
    const QStringList paths{Add("Track01.mp3"), Add("Track02.mp3")};
    EXPECT_EQ(SourceSpecsForAddedPaths(paths, QString()),
              QStringList{dir_.path() + "/talks/Track0*.mp3"});
}

// Track03.mp3 is on disk but was not added, so "Track0*.mp3" would take three files; the two added
// paths come back unchanged.
TEST_F(CommonSourcePatternTest, APatternThatWouldTakeMoreFilesIsNotUsed) {
    const QStringList paths{Add("Track01.mp3"), Add("Track02.mp3")};
    Add("Track03.mp3");
    EXPECT_EQ(SourceSpecsForAddedPaths(paths, QString()), paths);
}

TEST_F(CommonSourcePatternTest, OnePathAndPathsFromSeveralFoldersStayAsTheyAre) {
    const QStringList one{Add("Track01.mp3")};
    EXPECT_EQ(SourceSpecsForAddedPaths(one, QString()), one);
    // These paths are never written; they lie in different folders, so no common pattern is looked
    // for and they come back as given.
    const QStringList folders{dir_.path() + "/a/x.mp3", dir_.path() + "/b/y.mp3"};
    EXPECT_EQ(SourceSpecsForAddedPaths(folders, QString()), folders);
}

// Names equal but for case count as equal; different extensions give ".*".
TEST_F(CommonSourcePatternTest, EqualPartsStayAndOthersEndInAStar) {
    // Both files are written and are alone in "talks", so the expected "intro.*" finds exactly
    // them, with "intro" spelled as in the first path.
    const QStringList paths{Add("intro.MP3"), Add("Intro.wav")};
    EXPECT_EQ(SourceSpecsForAddedPaths(paths, QString()),
              QStringList{dir_.path() + "/talks/intro.*"});
}

} // namespace
} // namespace talvo
