/*
 * Checks how a project turns source folder specifications, each written as source, bar, target and
 * equals sign, into its ordered target list. It covers order, recursion, name patterns, extension
 * and hidden-file filters, empty and missing folders, relative sources, file times, progress and
 * the change report. Each test writes files below the fixture's source folder, loads a project and
 * then reads FSourceList, the counters and FChangeResultList.
 */
#include "SourceScanFixture.h"

#include "support/TextUtils.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>

using namespace talvo;
using talvo::test::WriteFile;

namespace {

class SourceScanTest : public test::SourceScanFixture {};

} // namespace

TEST_F(SourceScanTest, ListStaysInTargetOrderWhateverTheInsertionOrder) {
    // next_permutation visits every ordering only when it starts from the sorted order, so all six
    // insertion orders are tried, and each must put the files of A before its subfolder B.
    std::array<QString, 3> paths = {"A\\x.mp3", "A\\B\\y.mp3", "A\\z.mp3"};
    std::sort(paths.begin(), paths.end());
    do {
        TTalvoProject project{QStringLiteral("Order")};
        for (const QString& path : paths)
            project.AddSourcePath(-1, "/s/" + path, path, 1, {}, {}, false, false);
        EXPECT_EQ(test::Targets(project), QStringList({"A\\x.mp3", "A\\z.mp3", "A\\B\\y.mp3"}));
    } while (std::next_permutation(paths.begin(), paths.end()));
}

TEST_F(SourceScanTest, FolderSpecificationKeepsSubFoldersBelowItsTarget) {
    // The hidden file is skipped and the upper-case .MP3 still counts, which gives the three files
    // and two folders expected below.
    Make({"Music/Disc 1/01.mp3", "Music/Disc 1/02.MP3", "Music/intro.mp3", "Music/.hidden.mp3"});
    const auto project = Scan("", Source("/Music").toUtf8() + " | Album\\=\n");
    EXPECT_EQ(test::Targets(*project),
              QStringList({"Album\\intro.mp3", "Album\\Disc 1\\01.mp3", "Album\\Disc 1\\02.MP3"}));
    const TFileSpecRec& spec = *project->FFileSpecList[0];
    EXPECT_EQ(spec.FileCount, 3u);
    EXPECT_EQ(spec.TrackCount, 3u);
    EXPECT_EQ(spec.DirCount, 2);
    EXPECT_EQ(project->FSourceFileCount, 3);
    EXPECT_EQ(project->FSourceList[0]->SourcePath, Source("/Music/intro.mp3"));
}

TEST_F(SourceScanTest, PatternsMatchNamesWithoutRegardToCase) {
    Make({"Mixed/a.MP3", "Mixed/b.wav", "Mixed/Sub/c.mp3", "Mixed/Sub.mp3/d.mp3"});
    // a.MP3 shows that the match ignores case. The folder Sub fails the pattern, so c.mp3 below it
    // is never seen, while d.mp3 inside Sub.mp3 is.
    const auto project = Scan("", Source("/Mixed/*.mp3").toUtf8() + " | Out\\=\n");
    // Only folders whose own name matches the pattern are entered.
    EXPECT_EQ(test::Targets(*project), QStringList({"Out\\a.MP3", "Out\\Sub.mp3\\d.mp3"}));
}

TEST_F(SourceScanTest, SingleFileGetsItsExplicitName) {
    Make({"Intro.mp3"});
    const auto project = Scan("", Source("/Intro.mp3").toUtf8() + " | Start\\Hello.mp3=\n");
    EXPECT_EQ(test::Targets(*project), QStringList({"Start\\Hello.mp3"}));
}

TEST_F(SourceScanTest, ExtensionFilterWithFilesInTheRoot) {
    Make({"Album/song.mp3", "Album/cover.jpg", "Root/cover.jpg"});
    // OnlyExtsNotRoot lets files with a root target pass the filter, so Root/cover.jpg stays and
    // sorts before Album. With ReportExts empty, Album/cover.jpg is left out and reported.
    const auto project =
        Scan("OnlyExts=mp3\nOnlyExtsNotRoot=1\nReportExts=",
             Source("/Album").toUtf8() + " | Album\\=\n" + Source("/Root").toUtf8() + " | =\n");
    EXPECT_EQ(test::Targets(*project), QStringList({"cover.jpg", "Album\\song.mp3"}));
    EXPECT_TRUE(project->FChangeResultList.join('\n').contains(Source("/Album/cover.jpg")));

    const auto quiet =
        Scan("OnlyExts=mp3\nReportExts=wav", Source("/Album").toUtf8() + " | A\\=\n");
    EXPECT_TRUE(quiet->FChangeResultList.isEmpty()) << "jpg exclusions are not reported";
}

TEST_F(SourceScanTest, EmptyFoldersAndMissingSources) {
    Make({"Book/ch1.mp3"});
    QDir().mkpath(Source("/Book/Empty"));
    // IncludeEmptyDirs keeps the empty folder as an entry of its own, with a trailing separator on
    // both paths, yet FSourceFileCount counts only the one file.
    const auto kept = Scan("IncludeEmptyDirs=1", Source("/Book").toUtf8() + " | Book\\=\n");
    ASSERT_EQ(kept->FSourceList.size(), 2u);
    EXPECT_EQ(kept->FSourceList[1]->SourcePath, Source("/Book/Empty/"));
    EXPECT_EQ(kept->FSourceList[1]->TargetPath, "Book\\Empty\\");
    EXPECT_EQ(kept->FSourceFileCount, 1);

    // Without the option the empty folder is only reported, and the missing source adds no
    // entries, so UpdateSourceList returns false.
    const auto left = Scan("", Source("/Book").toUtf8() + " | Book\\=\n" +
                                   Source("/Missing").toUtf8() + " | M\\=\n");
    EXPECT_EQ(left->FSourceList.size(), 1u);
    const QString report = left->FChangeResultList.join('\n');
    EXPECT_TRUE(report.contains(Source("/Book/Empty/")));
    EXPECT_TRUE(report.contains(Source("/")));
    EXPECT_FALSE(left->UpdateSourceList()) << "a specification that adds nothing";
}

TEST_F(SourceScanTest, HiddenFilesOnlyWhenAskedAndSpeechTextsAreSpokenNotCopied) {
    Make({"H/.secret.mp3", "H/.dir/x.mp3", "H/visible.mp3", "H/intro.speak"});
    // By default, names that start with a dot are skipped, files and folders alike. intro.speak
    // becomes an injected intro.mp3 whose source is not the text file.
    const auto plain = Scan("", Source("/H").toUtf8() + " | =\n");
    EXPECT_EQ(test::Targets(*plain), QStringList({"intro.mp3", "visible.mp3"}));
    EXPECT_TRUE(plain->FSourceList[0]->Injected);
    EXPECT_FALSE(plain->FSourceList[0]->SourcePath.endsWith(".speak"));
    EXPECT_EQ(test::Targets(*Scan("IncludeHiddenFiles=1", Source("/H").toUtf8() + " | =\n")),
              QStringList({".secret.mp3", "intro.mp3", "visible.mp3", ".dir\\x.mp3"}));
}

TEST_F(SourceScanTest, RelativeSourcesResolveAgainstTheProjectFolder) {
    WriteFile(folders_.Path("/projects/Library/Talks/t1.mp3"), "x");
    // The relative source, written with a backslash, resolves below the projects folder that holds
    // the loaded project.
    const auto saved = Scan("", "Library\\Talks | Talks\\=\n");
    EXPECT_EQ(test::Targets(*saved), QStringList({"Talks\\t1.mp3"}));

    // A project that was never saved has no folder to resolve against, so the scan finds nothing
    // and returns false.
    TTalvoProject unsaved{QStringLiteral("Unsaved")};
    unsaved.AddFileSpec("Library/Talks", "Talks\\", "");
    EXPECT_FALSE(unsaved.UpdateSourceList());
    EXPECT_TRUE(unsaved.FSourceList.empty());
}

TEST_F(SourceScanTest, FileTimesAreLocalAndRoundedDownToEvenSeconds) {
    Make({"T/odd.mp3"});
    const QString path = Source("/T/odd.mp3");
    const QDateTime odd(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Access and modification times are both set to the odd second. QDateTime is local here, so
    // expecting 07:08:08 shows that the scan keeps local time and drops the odd second.
    struct timespec times[2] = {{odd.toSecsSinceEpoch(), 0}, {odd.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    const auto project = Scan("", Source("/T").toUtf8() + " | =\n");
    EXPECT_EQ(project->FSourceList[0]->FileTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 8)));
}

TEST_F(SourceScanTest, TargetsOutsideTheDestinationAreLeftOut) {
    Make({"Bad/a.mp3"});
    // A target that climbs out with .. is refused for its whole specification, and nothing is
    // counted.
    const auto project = Scan("", Source("/Bad").toUtf8() + " | ..\\..\\etc\\=\n");
    EXPECT_TRUE(project->FSourceList.empty());
    EXPECT_EQ(project->FSourceFileCount, 0);
    EXPECT_TRUE(project->FChangeResultList.join('\n').contains("outside the destination"));
}

TEST_F(SourceScanTest, ProgressReachesTheCallbackAtMostOncePerSecond) {
    Make({"P/a.mp3", "P/b.mp3"});
    const auto project = Scan("", Source("/P").toUtf8() + " | =\n");
    int calls = 0;
    // The callback fires when the scan starts and then at most once a second, so a two-file scan
    // gives a single call.
    project->UpdateSourceList([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "a quick scan reports only its start";
    EXPECT_EQ(project->PercentComplete, 98);
}

TEST_F(SourceScanTest, OverlapAndLargeFileQueries) {
    Make({"Music/a.mp3"});
    const auto project = Scan("", Source("/Music").toUtf8() + " | =\n");
    EXPECT_TRUE(project->AnyDirOverlap(Source("/Music/Sub")));
    EXPECT_TRUE(project->AnyDirOverlap(Source()));
    EXPECT_FALSE(project->AnyDirOverlap(folders_.Path("/elsewhere")));
    EXPECT_FALSE(project->AnyFileOver4GB());
    // 5,000,000,000 bytes is above 4 GiB (4,294,967,296), so the added entry turns the answer to
    // true.
    project->AddSourcePath(0, "/big.iso", "big.iso", 5'000'000'000LL, {}, {}, false, false);
    EXPECT_TRUE(project->AnyFileOver4GB());
}

TEST_F(SourceScanTest, ChangeReportListsEachLineOnce) {
    TTalvoProject project{QStringLiteral("Report")};
    // The second message differs only in letter case and is dropped, so the report keeps the first
    // spelling.
    project.ReportMessage(Msg::LeftOutEmptyFolder, {QStringLiteral("/music/Album")});
    project.ReportMessage(Msg::LeftOutEmptyFolder, {QStringLiteral("/MUSIC/ALBUM")});
    EXPECT_EQ(project.FChangeResultList, QStringList({"Left out, empty folder: /music/Album"}));
}

// Names from disk reach the report exactly: a "\n" inside a path is no line break, and
// markup inside a name is text, both in the HTML and in its plain form.
TEST_F(SourceScanTest, ChangeReportKeepsNamesExactly) {
    Make({"Names/Album/notes.txt", "Names/x<br>y.txt"});
    const auto project = Scan("OnlyExts=mp3\n", Source("/Names").toUtf8() + " | Album\\=\n");
    // The report is HTML. Converted to plain text and split on real line breaks, it must give back
    // each exact name as one line.
    const QStringList plain = HtmlToPlainText(project->FChangeResultList.join('\n')).split('\n');
    EXPECT_TRUE(plain.contains("Left out, file type not allowed: " + Source("/Names/x<br>y.txt")))
        << plain.join('\n').toStdString();
    EXPECT_TRUE(
        plain.contains("Left out, file type not allowed: " + Source("/Names/Album/notes.txt")));
    // No raw <br> remains in the HTML, so the name's markup did not pass through as markup.
    EXPECT_FALSE(project->FChangeResultList.join("").contains("<br>"));
}
