/*
 * Runs the copy and verify commands of the command-line tool as real processes on projects built
 * over the demo library. Each run is judged by its exit code, the state word in its results table
 * and the files left on the destination. Every test works in its own QTemporaryDir: Project writes
 * the project file there, Destination makes the target folders, and StateOf reads one
 * destination's row out of standard output. The test that formats real volumes starts with
 * SKIP_WITHOUT_LOOP_VOLUMES.
 */
#include "CliProcess.h"
#include "TestFiles.h"
#include "drives/LoopVolume.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::ReadFile;
using test::RunCli;
using test::WriteFile;

const QString kLibrary = QStringLiteral(TALVO_SOURCE_DIR "/data/demo/Library/");

class CopyCommandTest : public ::testing::Test {
protected:
    // The demo library with the given drive options.
    QString Project(const QByteArray& options) {
        // The options passed in follow the fixed ones. Then come two file lines: every file of
        // Morning Stories goes to Stories and the mp3 files of Garden Notes go to Podcasts, each
        // target written with its equals sign escaped.
        const QString file = dir_.path() + "/Copy Test.talvo";
        WriteFile(file, "[TalvoCopy Project Options]\nProjectTitle=Copy Test\n"
                        "TargetPlayer=Custom\nMultiLevelFolders=4\nVerifyFileMD5=3\n"
                        "DestinationSpaceWarn=0\n" +
                            options + "\n[TalvoCopy Project Files]\n" + kLibrary.toUtf8() +
                            "Morning Stories\\*.* | Stories\\=\n" + kLibrary.toUtf8() +
                            "Garden Notes\\*.mp3 | Podcasts\\=\n");
        return file;
    }
    QString Destination(const QString& name) {
        // The path ends in a slash, so file names append directly and StateOf can match the same
        // form at the start of a row.
        const QString path = dir_.path() + "/" + name + "/";
        QDir().mkpath(path);
        return path;
    }
    // The state word the results table gives the destination.
    static QString StateOf(const test::CliRun& run, const QString& destination) {
        // A row is the destination, a space, then cells split by two or more spaces, and the first
        // cell after the destination is the state. So "/tmp/d/one/   Complete  rest" gives
        // "Complete". A destination without a row gives an empty string.
        for (const QString& line : run.out.split('\n')) {
            if (line.startsWith(destination + ' '))
                return line.mid(destination.size())
                    .trimmed()
                    .section(QRegularExpression("  +"), 0, 0);
        }
        return QString();
    }

    QTemporaryDir dir_;
};

TEST_F(CopyCommandTest, CopiesOntoSeveralFoldersAndVerifiesThem) {
    const QString project = Project("InitializeDrive=2\nTestDestinationDrive=1");
    const QString one = Destination("one");
    const QString two = Destination("two");

    const test::CliRun copy = RunCli({"copy", project, one, two});

    EXPECT_EQ(copy.exitCode, 0) << copy.out.toStdString() << copy.err.toStdString();
    EXPECT_EQ(StateOf(copy, one), "Complete");
    EXPECT_EQ(StateOf(copy, two), "Complete");
    EXPECT_EQ(ReadFile(two + "Podcasts/Episode 2.mp3"),
              ReadFile(kLibrary + "Garden Notes/Episode 2.mp3"));
    // The copy leaves a log named after the project on the destination root.
    const QByteArray log = ReadFile(one + "TalvoCopy Copy Test.log");
    EXPECT_TRUE(log.contains("Copying project \"Copy Test\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("is Complete in "));

    const test::CliRun verify = RunCli({"verify", project, one, two});
    EXPECT_EQ(verify.exitCode, 0) << verify.out.toStdString();

    // The copy is overwritten with as many 'x' bytes, so its size still matches and only a content
    // check can find the change; the untouched destination stays Complete.
    WriteFile(two + "Podcasts/Episode 2.mp3",
              QByteArray(ReadFile(two + "Podcasts/Episode 2.mp3").size(), 'x'));
    const test::CliRun tampered = RunCli({"verify", project, one, two});
    EXPECT_EQ(tampered.exitCode, 1);
    EXPECT_EQ(StateOf(tampered, one), "Complete");
    EXPECT_EQ(StateOf(tampered, two), "Different");
}

TEST_F(CopyCommandTest, AsksBeforeDeletingWhatIsThere) {
    const QString project = Project("InitializeDrive=2\nTestDestinationDrive=0");
    const QString dest = Destination("full");
    WriteFile(dest + "keep/family.jpg", "photo");

    // Standard input is the null device, so there is no terminal to ask. Without --yes or --no the
    // copy stops with code 2 and leaves the folder as it was.
    const test::CliRun unasked = RunCli({"copy", project, dest});
    EXPECT_EQ(unasked.exitCode, 2) << "no terminal and neither --yes nor --no";
    EXPECT_EQ(ReadFile(dest + "keep/family.jpg"), "photo");
    EXPECT_FALSE(QFile::exists(dest + "Stories"));

    // --no keeps the existing files, and the leftover folder then makes the result Different with
    // code 1.
    const test::CliRun kept = RunCli({"--no", "copy", project, dest});
    EXPECT_EQ(kept.exitCode, 1) << "the extra folder makes the drive different";
    EXPECT_EQ(ReadFile(dest + "keep/family.jpg"), "photo");
    EXPECT_EQ(StateOf(kept, dest), "Different");

    // --yes erases what was there before the copy.
    const test::CliRun erased = RunCli({"--yes", "copy", project, dest});
    EXPECT_EQ(erased.exitCode, 0) << erased.out.toStdString();
    EXPECT_FALSE(QFile::exists(dest + "keep"));
}

TEST_F(CopyCommandTest, RefusesWhatCannotBeCopied) {
    const QString project = Project("InitializeDrive=0");
    // A missing destination argument, a destination folder that does not exist and a missing
    // project each exit 2.
    EXPECT_EQ(RunCli({"copy", project}).exitCode, 2);
    EXPECT_EQ(RunCli({"copy", project, dir_.path() + "/missing"}).exitCode, 2);
    EXPECT_EQ(RunCli({"copy", dir_.path() + "/missing.talvo", Destination("x")}).exitCode, 2);
}

TEST_F(CopyCommandTest, FormatsAndCopiesOntoEachFileSystem) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const struct {
        const char* before;
        const char* requested;
        const char* allocation;
    } cases[] = {{"exFAT", "FAT32", "4K"}, {"FAT32", "exFAT", "32K"}, {"exFAT", "NTFS", "8K"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Each case starts from a volume in a different file system than the one requested,
        // holding an old file that the format must remove.
        LoopVolume volume(c.before);
        ASSERT_TRUE(volume.Ready());
        WriteFile(volume.Root() + "old.mp3", "old");
        const QString project = Project(
            QByteArray("InitializeDrive=3\nTestDestinationDrive=1\nFileSystem=") + c.requested +
            "\nAllocationSize=" + c.allocation + "\nSetDriveVolume=1\nDriveVolume=Copy Test");

        const test::CliRun copy = RunCli({"--yes", "copy", project, volume.Root()});

        EXPECT_EQ(copy.exitCode, 0) << copy.out.toStdString() << copy.err.toStdString();
        EXPECT_EQ(StateOf(copy, volume.Root()), "Complete");
        EXPECT_FALSE(QFile::exists(volume.Root() + "old.mp3"));
        const test::CliRun drives = RunCli({"drives"});
        const QString row = drives.out.split('\n').filter(volume.Root()).value(0);
        // Two spaces after the name make it a whole cell of the drives table.
        EXPECT_TRUE(row.contains(QString(c.requested) + "  ")) << row.toStdString();
        EXPECT_TRUE(row.contains("Copy Test")) << row.toStdString();
    }
}

// A source that could not be read fully makes every job fail plainly: the copy writes
// nothing, and a verification never calls a drive complete against a list that lacks files.
TEST_F(CopyCommandTest, SourceThatCannotBeReadFailsTheJobInsteadOfCompleting) {
    const QString source = dir_.path() + "/Source/";
    WriteFile(source + "song.mp3", "song");
    // gone.mp3 is a dangling symbolic link: a source entry that is listed but cannot be read.
    ASSERT_EQ(symlink("missing.mp3", QFile::encodeName(source + "gone.mp3").constData()), 0);
    const QString project = dir_.path() + "/Broken.talvo";
    WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Broken\nTargetPlayer=Custom\n"
                       "MultiLevelFolders=4\nTestDestinationDrive=0\n[TalvoCopy Project Files]\n" +
                           source.toUtf8() + " | Songs\\=\n");
    const QString destination = Destination("stick");

    const test::CliRun copy = RunCli({"copy", project, destination});
    EXPECT_EQ(copy.exitCode, 1);
    EXPECT_EQ(StateOf(copy, destination), "Failed") << copy.out.toStdString();
    EXPECT_TRUE(copy.out.contains("gone.mp3 cannot be read")) << copy.out.toStdString();
    // Even the readable song.mp3 must not be written.
    EXPECT_FALSE(QFile::exists(destination + "Songs/song.mp3"));

    // Verification against the same incomplete list fails too, rather than calling the drive
    // complete.
    const test::CliRun verify = RunCli({"verify", project, destination});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(StateOf(verify, destination), "Failed");
}

// A source folder deeper than one system call takes is read one folder at a time: its files
// are copied and verified, not left out.
TEST_F(CopyCommandTest, CopiesFromSourceFoldersLongerThanAnyPathTheSystemTakes) {
    // Twenty-five levels of 200-byte names make a path of over 5000 bytes; the assertion guards
    // that the tree really is longer than 4096.
    const QString deep =
        test::MakeDeepTree(dir_.path() + "/Deep", QByteArray(200, 'f'), 25, "low.mp3");
    ASSERT_GT(deep.toUtf8().size(), 4096);
    const QString project = dir_.path() + "/Deep.talvo";
    WriteFile(project, "[TalvoCopy Project Options]\nProjectTitle=Deep\nTargetPlayer=Custom\n"
                       "MultiLevelFolders=4\nVerifyFileMD5=3\nTestDestinationDrive=0\n"
                       "[TalvoCopy Project Files]\n" +
                           deep.toUtf8() + " | Low\\=\n");
    const QString destination = Destination("stick");

    const test::CliRun copy = RunCli({"copy", project, destination});
    EXPECT_EQ(copy.exitCode, 0) << copy.out.toStdString() << copy.err.toStdString();
    EXPECT_EQ(StateOf(copy, destination), "Complete");
    // The file at the bottom of the tree holds x and must arrive under Low.
    EXPECT_EQ(ReadFile(destination + "Low/low.mp3"), "x");

    const test::CliRun verify = RunCli({"verify", project, destination});
    EXPECT_EQ(verify.exitCode, 0) << verify.out.toStdString();
    EXPECT_EQ(StateOf(verify, destination), "Complete");
}

} // namespace
} // namespace talvo
