// Drive workers on destinations that misbehave (full, write-protected, pulled out, a
// panel that goes away) and on drives holding what earlier runs and players left there.
#include "app/FormatLimiter.h"
#include "copy/DriveCommands.h"
#include "copy/TmpfsMount.h"
#include "copy/WorkerFixture.h"
#include "drives/LoopVolume.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/mount.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::ReadFile;
using test::RecordingLink;
using test::TmpfsMount;
using test::WriteFile;

// Adds nothing to WorkerFixture, which supplies Project, Library and Destination.
class WorkerFaultTest : public test::WorkerFixture {};

// Library paths that the full-destination test checks one by one below dest + "Music/", so that
// none is left half-written.
const char* const kLibraryFiles[] = {"Album/01 First.mp3", "Album/02 Second.mp3",
                                     "Album/Disc 2/03 Third.mp3", "notes.txt"};
// Project options shared by both format-slot tests. They make the worker format the destination,
// as the "Format " log lines and dsFormatting states they check show.
const QByteArray kFormatOptions = "InitializeDrive=3\nFileSystem=exFAT\nAllocationSize=32K\n";

// What the panel asks of a job on a destination folder, or on a volume of its own.
TDriveStates Commands(const TTalvoProject& project, const QString& drive, bool volume = false) {
    // A volume of its own is passed as DRIVE_REMOVABLE together with true; a folder is passed as
    // DRIVE_FIXED together with false.
    return CopyCommandsFor(project, drive, volume ? DRIVE_REMOVABLE : DRIVE_FIXED, volume).commands;
}

// The file must be open for setFileTime to work. Returns false if either opening or setting the
// time fails.
bool SetModifiedTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The format limiter's maximum for one test; the old one is put back after.
class FormatMaximum {
public:
    // The old maximum is read before the new one is set and restored in the destructor, so a test
    // that stops early on ASSERT still restores it. Copying is deleted so that the restore happens
    // only once.
    explicit FormatMaximum(int maximum) : saved_(FormatLimiter().MaxConcurrentActions()) {
        FormatLimiter().SetMaxConcurrentActions(maximum);
    }
    ~FormatMaximum() { FormatLimiter().SetMaxConcurrentActions(saved_); }
    FormatMaximum(const FormatMaximum&) = delete;
    FormatMaximum& operator=(const FormatMaximum&) = delete;

private:
    int saved_;
};

// A destination on a volume of its own that holds one file and refuses every write, as a
// write-protected stick does; none without root.
std::unique_ptr<TmpfsMount> WriteProtectedVolume(const QString& dest, const QString& file,
                                                 const QByteArray& content) {
    // The file is written before MakeReadOnly, because afterwards the volume refuses writes. A
    // null result tells the caller to skip.
    auto volume = std::make_unique<TmpfsMount>(dest, 1024);
    if (!volume->Mounted())
        return nullptr;
    WriteFile(dest + file, content);
    EXPECT_TRUE(volume->MakeReadOnly());
    return volume;
}

// What a worker wrote into the folder of a volume that went away lands on the disk below
// it; whatever it is, it goes with the test.
struct LeftoverRemoval {
    QString folder;
    // Runs even when a test ends early on ASSERT, so files that landed on the disk below an
    // unmounted volume never outlast the test.
    ~LeftoverRemoval() { QDir(folder).removeRecursively(); }
};

TEST_F(WorkerFaultTest, AFullDestinationFailsOnTheFileThatDoesNotFit) {
    for (const bool testing : {true, false}) {
        SCOPED_TRACE(testing ? "with the drive test" : "without the drive test");
        const auto project = Project(testing ? "TestDestinationDrive=1" : "TestDestinationDrive=0");
        const QString dest = Destination(testing ? "tested" : "untested");
        // Each pass gets a 100 KiB volume that is unmounted when the pass ends. GTEST_SKIP ends
        // the whole test, not just this pass.
        const TmpfsMount volume(dest, 100);
        if (!volume.Mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        RecordingLink link(dest);

        link.Run(Commands(*project, dest), project.get());

        // The dsTesting state appears only when the project asks for the drive test.
        EXPECT_EQ(link.Reported(dsTesting), testing);
        EXPECT_EQ(link.Final(), dsFailed) << link.Log();
        EXPECT_EQ(link.errorCode, ENOSPC);
        const QStringList failed = link.LogLines(" [FAILED] - Error 28 - No space left on device");
        ASSERT_EQ(failed.size(), 1) << link.Log();
        EXPECT_TRUE(failed.first().startsWith("Copy \"")) << link.Log();
        // Takes the text after ` -> "` and stops at the next quote. For example, `Copy "a" -> "b"
        // [FAILED]…` yields b.
        const QString failedTarget = failed.first().section(" -> \"", 1).section('"', 0, 0);
        EXPECT_EQ(failedTarget, dest + "Music/Album/02 Second.mp3");
        // The file that did not fit is removed rather than left partly written.
        EXPECT_FALSE(QFileInfo::exists(failedTarget));
        for (const char* file : kLibraryFiles) {
            const QFileInfo target(dest + "Music/" + file);
            // Every library file is either missing or at full size; a partly written target would
            // fail this check.
            EXPECT_TRUE(!target.exists() || target.size() == QFileInfo(Library(file)).size())
                << file << " is half-written";
        }
        // After a failed copy no verification runs.
        EXPECT_TRUE(link.LogLines("Verify").isEmpty()) << link.Log();
    }
}

TEST_F(WorkerFaultTest, AWriteProtectedDestinationFailsTheTestAndStaysUntouched) {
    const QString dest = Destination("stick");
    const auto volume = WriteProtectedVolume(dest, "old/stale.mp3", "stale");
    if (!volume)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const auto project = Project();
    RecordingLink link(dest);

    link.Run(Commands(*project, dest), project.get());

    // Exactly testing then failed: the write test fails before anything is emptied or copied.
    EXPECT_EQ(link.states, (std::vector<TDriveState>{dsTesting, dsFailed})) << link.Log();
    EXPECT_EQ(link.errorCode, EROFS);
    EXPECT_EQ(link.LogLines("Test drive ").join('\n'),
              "Test drive " + dest + " [FAILED] - Error 30 - Read-only file system");
    EXPECT_TRUE(link.LogLines("Empty drive").isEmpty()) << link.Log();
    EXPECT_TRUE(link.LogLines("Copying project").isEmpty()) << link.Log();
    // Hidden entries are listed too, so a file the write test left behind would also show up here.
    EXPECT_EQ(QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"old"});
    EXPECT_EQ(ReadFile(dest + "old/stale.mp3"), "stale");
}

TEST_F(WorkerFaultTest, ADrivePulledDuringTheCopyFailsWhileTheOtherCompletes) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    // A 3 MiB file: the onProgress handler waits for it to appear on the stick before pulling it.
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(3 << 20, 'd'));
    const auto project = Project();
    const LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const LeftoverRemoval leftovers{volume.Root()};
    const QString folder = Destination("folder");
    RecordingLink stick(volume.Root());
    RecordingLink other(folder);
    bool copying = false;
    bool pulled = false;
    // Holds whether the latest state is dsCopying, so the stick is pulled during the copy itself,
    // not during an earlier step.
    stick.onState = [&](TDriveState state, TDriveCopyThread&) { copying = state == dsCopying; };
    // Pulled once a file is on it; the empty mount folder stays behind, on the disk below.
    stick.onProgress = [&](TDriveCopyThread&) {
        // MNT_DETACH unmounts even while files are open. pulled is set only if the unmount
        // succeeded, and it keeps the pull to a single attempt.
        if (copying && !pulled && QFileInfo::exists(volume.Root() + "Music/Album/00 Big.mp3"))
            pulled = umount2(QFile::encodeName(volume.Root()).constData(), MNT_DETACH) == 0;
    };

    stick.Start(Commands(*project, volume.Root(), true), project.get(), volume.Root());
    other.Start(Commands(*project, folder), project.get());
    stick.Wait();
    other.Wait();

    ASSERT_TRUE(pulled);
    EXPECT_EQ(stick.Final(), dsFailed) << stick.Log();
    // Error 19 is ENODEV. Exactly one failed line means the worker stopped at the first write to
    // the missing device.
    EXPECT_EQ(stick.LogLines(" [FAILED] - Error 19 - No such device").size(), 1) << stick.Log();
    // The mount folder now belongs to the disk below, so an empty folder shows the worker wrote
    // nothing after the pull.
    EXPECT_TRUE(QDir(volume.Root()).isEmpty()) << "the copy went on onto the disk below";
    EXPECT_EQ(other.Final(), dsComplete) << other.Log();
}

TEST_F(WorkerFaultTest, AVolumeNoLongerMountedIsNotWrittenThrough) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto project = Project("InitializeDrive=0\n");
    LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const LeftoverRemoval leftovers{volume.Root()};
    // The volume is unmounted before the run, leaving its root as a plain folder on the disk
    // below.
    volume.Unmount();
    RecordingLink stick(volume.Root());

    stick.Run(Commands(*project, volume.Root(), true), project.get(), volume.Root());

    EXPECT_EQ(stick.Final(), dsFailed) << stick.Log();
    // The worker refuses at its first drive check, with error 19.
    EXPECT_EQ(stick.LogLines("Check drive " + volume.Root() + " [FAILED] - Error 19").size(), 1)
        << stick.Log();
    EXPECT_TRUE(QDir(volume.Root()).isEmpty()) << "nothing lands on the disk below";
}

TEST_F(WorkerFaultTest, AVolumeMountedAgainForItsLabelIsStillTheDestination) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto project = Project("InitializeDrive=0\nSetDriveVolume=1\nDriveVolume=Renamed\n");
    // FUSE mounts get anonymous device numbers, handed out again once free.
    LoopVolume volume("FAT32");
    ASSERT_TRUE(volume.Ready());
    RecordingLink stick(volume.Root());
    // While the label is written, another FUSE volume takes the device number the
    // destination had, so that it comes back under a new one.
    std::unique_ptr<LoopVolume> other;
    // At the first "Label <root>" line a second FAT32 volume is mounted; `!other` keeps it to one.
    stick.onMainLog = [&](const QString& line) {
        if (line.startsWith("Label " + volume.Root()) && !other)
            other = std::make_unique<LoopVolume>("FAT32");
    };

    stick.Run(Commands(*project, volume.Root(), true), project.get(), volume.Root());

    ASSERT_NE(other, nullptr) << stick.Log();
    EXPECT_EQ(stick.Final(), dsComplete) << stick.Log();
    // No "Check drive" line means the worker still accepted the destination after it came back
    // with another device number.
    EXPECT_TRUE(stick.LogLines("Check drive").isEmpty()) << stick.Log();
}

TEST_F(WorkerFaultTest, OneFormatSlotHoldsTheSecondDriveBackUntilTheFirstIsFormatted) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const FormatMaximum maximum(1);
    const LoopVolume first("exFAT");
    const LoopVolume second("exFAT");
    ASSERT_TRUE(first.Ready() && second.Ready());
    const auto project = Project(kFormatOptions);
    const TDriveStates commands = Commands(*project, first.Root(), true);
    RecordingLink a(first.Root());
    RecordingLink b(second.Root());
    // The second job starts while the first holds the slot, and the first goes on only
    // once the second has been turned away (or, wrongly, let through).
    QEventLoop secondTurnedAway;
    bool secondStarted = false;
    b.onState = [&](TDriveState state, TDriveCopyThread&) {
        if (state != dsFormatting)
            secondTurnedAway.quit();
    };
    a.onMainLog = [&](const QString& line) {
        // Only the first "Format <first root>" line starts b; later lines, and lines about other
        // steps, return at once.
        if (secondStarted || !line.startsWith("Format " + first.Root()))
            return;
        secondStarted = true;
        b.Start(commands, project.get(), second.Root());
        secondTurnedAway.exec();
    };

    a.Start(commands, project.get(), first.Root());
    a.Wait();
    b.Wait();

    ASSERT_TRUE(secondStarted) << a.Log();
    // A takes the only slot, so it never waits; b must wait until a has finished formatting.
    EXPECT_FALSE(a.Reported(dsWaiting));
    EXPECT_TRUE(b.Reported(dsWaiting)) << b.Log();
    EXPECT_EQ(a.Final(), dsComplete) << a.Log();
    EXPECT_EQ(b.Final(), dsComplete) << b.Log();
    // Once both jobs have ended, no slot is still held.
    EXPECT_EQ(FormatLimiter().NumConcurrentActions(), 0);
}

TEST_F(WorkerFaultTest, ANegativeMaximumAdmitsNoFormatAndAStoppedWaitTakesNoSlot) {
    const FormatMaximum maximum(-1);
    // The count before the run is saved, so the check at the end does not assume that no other
    // action holds a slot.
    const int running = FormatLimiter().NumConcurrentActions();
    const auto project = Project(kFormatOptions);
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    // Stops the worker as soon as it has to wait for a slot.
    link.onState = [](TDriveState state, TDriveCopyThread& worker) {
        if (state == dsWaiting)
            worker.Terminate();
    };

    link.Run({dsFormatting, dsCopying, dsVerifying}, project.get());

    ASSERT_GE(link.states.size(), 2u) << link.Log();
    // The first state is dsFormatting and the second must be dsWaiting; dsFormatting must never
    // come again, which would be a format after the wait.
    EXPECT_EQ(link.states[1], dsWaiting) << link.Log();
    EXPECT_EQ(std::count(link.states.begin(), link.states.end(), dsFormatting), 1);
    EXPECT_TRUE(link.LogLines("Format " + dest).isEmpty()) << link.Log();
    EXPECT_EQ(link.LogLines("Process Terminated").size(), 1);
    // A wait that was stopped leaves the number of slots in use as it was before the run.
    EXPECT_EQ(FormatLimiter().NumConcurrentActions(), running);
}

TEST_F(WorkerFaultTest, PlayerIndexFilesOutlastAScanAndGoBeforeACopyByThePlayersRule) {
    // Each case gives a player, an index file below the destination, and whether that player's
    // rule removes the file before a copy.
    const struct {
        const char* player;
        const char* file;
        bool removable;
    } cases[] = {
        {"Talvo", "Music/Music.LIB", true},   {"Talvo", "TIME.DAT", true},
        {"Custom", "Music/Music.LIB", false}, {"Custom", "Music.LIB", false},
        {"Custom", ".Music.LIB", true},       {"Custom", "Music/.music.sec", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.player) + ": " + c.file);
        const auto project = Project(
            QByteArray("InitializeDrive=0\nTestDestinationDrive=0\nTargetPlayer=") + c.player);
        const QString dest = Destination(QString::number(i));
        WriteFile(dest + "Music/keep.mp3", "keep");
        WriteFile(dest + c.file, "index");
        RecordingLink link(dest);

        // An empty state list only scans. An index file that its player's rule would remove is not
        // counted, so with keep.mp3 the count is 1 for a removable file and 2 otherwise.
        link.Run({}, project.get());

        EXPECT_TRUE(QFileInfo::exists(dest + c.file)) << "the scan only reads";
        EXPECT_EQ(link.fileCount, c.removable ? 1 : 2);

        link.Run(Commands(*project, dest), project.get());

        EXPECT_EQ(link.Final(), dsComplete) << link.Log();
        EXPECT_EQ(QFileInfo::exists(dest + c.file), !c.removable);
        EXPECT_TRUE(QFileInfo::exists(dest + "Music/keep.mp3"));
        const QString deleted = "Delete player index file \"" + dest + c.file + "\" [OK]";
        const qsizetype deletedAt = link.deviceLog.indexOf(deleted);
        EXPECT_EQ(deletedAt >= 0, c.removable) << link.Log();
        if (c.removable) {
            // The deletion must be logged before the "Copying project" line, so the index goes
            // before any project file is written.
            EXPECT_LT(deletedAt, link.deviceLog.indexOf(QRegularExpression("Copying project .*")))
                << link.Log();
        }
    }
}

TEST_F(WorkerFaultTest, AnIndexFileThatCannotGoFailsTheCopyBeforeAnythingIsWritten) {
    const auto project = Project("InitializeDrive=0\nTestDestinationDrive=0\nTargetPlayer=Talvo");
    const QString dest = Destination("stick");
    // The lowercase music.lib still counts as the player's index, so the deletion is tried and
    // fails with error 30 on the read-only volume.
    const auto volume = WriteProtectedVolume(dest, "Music/music.lib", "index");
    if (!volume)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    RecordingLink link(dest);

    link.Run(Commands(*project, dest), project.get());

    EXPECT_EQ(link.Final(), dsFailed) << link.Log();
    EXPECT_EQ(link.LogLines("Delete player index file ").join('\n'),
              "Delete player index file \"" + dest +
                  "Music/music.lib\" [FAILED] - Error 30 - Read-only file system");
    // The failed deletion stops the job before the copy starts.
    EXPECT_TRUE(link.LogLines("Copying project").isEmpty()) << link.Log();
}

TEST_F(WorkerFaultTest, AnIndexFileThePlayerMadeIsNeitherCountedNorExtra) {
    const auto project = Project("TargetPlayer=Talvo");
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    link.Run(Commands(*project, dest), project.get());
    ASSERT_EQ(link.Final(), dsComplete) << link.Log();
    // The count after a full copy. After the index file appears at the root, verification must
    // count the same.
    const int files = link.fileCount;
    WriteFile(dest + "Music.LIB", "the player's index");

    link.Run({dsVerifying}, project.get());

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(link.fileCount, files);
    EXPECT_TRUE(link.LogLines("not in Project").isEmpty()) << link.Log();
    EXPECT_TRUE(QFileInfo::exists(dest + "Music.LIB")) << "verification only reads";
}

TEST_F(WorkerFaultTest, DeletingFoldersToleratesRootFilesButNoStrayFileInAProjectFolder) {
    const auto project = Project("InitializeDrive=1");
    const QString dest = Destination("stick");
    WriteFile(dest + "readme.txt", "stays");
    WriteFile(dest + "old/stale.mp3", "goes");
    RecordingLink link(dest);
    // One file at the root that is not in the project is tolerated and logged as [OK].
    const QString toleratedLine = "Dir " + dest + " - contains 1 files not in Project [OK]";

    link.Run(Commands(*project, dest), project.get());

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(ReadFile(dest + "readme.txt"), "stays");
    EXPECT_FALSE(QFileInfo::exists(dest + "old"));
    EXPECT_EQ(link.LogLines(toleratedLine).size(), 1) << link.Log();

    // The same kind of stray file inside a project folder makes verification report dsDifferent,
    // while the root file is still tolerated.
    WriteFile(dest + "Music/Album/stray.mp3", "stray");
    link.Run({dsVerifying}, project.get());

    EXPECT_EQ(link.Final(), dsDifferent) << link.Log();
    EXPECT_EQ(
        link.LogLines("File " + dest + "Music/Album/stray.mp3 - not in Project [UNMATCHED]").size(),
        1)
        << link.Log();
    EXPECT_EQ(link.LogLines(toleratedLine).size(), 1) << link.Log();
}

TEST_F(WorkerFaultTest, KeepingTheContentBypassesAnExistingTarget) {
    // With OverwriteFiles=0 the existing target is kept and logged as bypassed, while the other
    // files are still copied. Verification then finds the old content and reports dsDifferent.
    const auto project = Project("InitializeDrive=0\nOverwriteFiles=0");
    const QString dest = Destination("stick");
    WriteFile(dest + "Music/notes.txt", "old notes");
    RecordingLink link(dest);

    link.Run(Commands(*project, dest), project.get());

    EXPECT_EQ(link.LogLines(" bypassed, ").join('\n'),
              "Copy \"" + Library("notes.txt") + "\" -> \"" + dest +
                  "Music/notes.txt\" bypassed, target file already exists [OK]");
    EXPECT_EQ(ReadFile(dest + "Music/notes.txt"), "old notes");
    EXPECT_EQ(ReadFile(dest + "Music/Album/01 First.mp3"), ReadFile(Library("Album/01 First.mp3")));
    EXPECT_EQ(link.Final(), dsDifferent) << "the old notes are not the project's";
}

TEST_F(WorkerFaultTest, ATargetLessThanThreeSecondsOffItsSourcePassesTheTimeCheck) {
    // A whole second, so that the offsets below are exact whatever precision a time takes.
    const QDateTime sourceTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    ASSERT_TRUE(SetModifiedTime(Library("Album/02 Second.mp3"), sourceTime));
    const auto project = Project("VerifyFileTime=1");
    const QString dest = Destination("stick");
    const QString target = dest + "Music/Album/02 Second.mp3";
    RecordingLink link(dest);
    link.Run(Commands(*project, dest), project.get());
    ASSERT_EQ(link.Final(), dsComplete) << link.Log();
    const struct {
        int offsetSecs;
        bool passes;
    } cases[] = {{-1, true}, {1, true}, {2, true}, {-3, false}, {3, false}, {60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetSecs);
        // Only the target's time changes between cases, and each case runs verification alone.
        ASSERT_TRUE(SetModifiedTime(target, sourceTime.addSecs(c.offsetSecs)));

        link.Run({dsVerifying}, project.get());

        EXPECT_EQ(link.Final(), c.passes ? dsComplete : dsDifferent) << link.Log();
        const QStringList wrong = link.LogLines("- has wrong date/time (");
        ASSERT_EQ(wrong.size(), c.passes ? 0 : 1) << link.Log();
        if (!c.passes) {
            EXPECT_TRUE(wrong.first().startsWith("Verify: " + target)) << link.Log();
        }
    }
}

TEST_F(WorkerFaultTest, TheDeviceLogOfAnEarlierRunIsNeitherCountedNorExtra) {
    const auto project = Project();
    const QString dest = Destination("stick");
    RecordingLink link(dest);
    link.Run(Commands(*project, dest), project.get());
    ASSERT_EQ(link.Final(), dsComplete) << link.Log();
    // A file named like the device log of an earlier run; verification must neither count it nor
    // report it as extra.
    WriteFile(dest + "TalvoCopy Worker Test.log", "the earlier run");

    link.Run({dsVerifying}, project.get());

    EXPECT_EQ(link.Final(), dsComplete) << link.Log();
    EXPECT_EQ(link.fileCount, 4);
    EXPECT_TRUE(link.LogLines("not in Project").isEmpty()) << link.Log();
}

TEST_F(WorkerFaultTest, AWorkerDetachedDuringTheCopyStopsWithinTheFileAndReportsNothingMore) {
    // Many copy chunks: progress reaches the test queued, and a busy machine must not let
    // the worker finish the file before the test hears of it.
    constexpr qint64 kBigFile = qint64{96} << 20;
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(kBigFile, 'd'));
    const auto project = Project();
    const QString dest = Destination("stick");
    const QString big = dest + "Music/Album/00 Big.mp3";
    RecordingLink link(dest);
    qint64 copiedAtDetach = -1;
    std::vector<TDriveState> statesAtDetach;
    QStringList logAtDetach;
    // The panel goes while the big file is being copied.
    link.onProgress = [&](TDriveCopyThread& worker) {
        // Detaches only once, and only after the big target exists.
        if (copiedAtDetach >= 0 || !QFileInfo::exists(big))
            return;
        // States, log and size are recorded right after Detach; after that no state or log line
        // may reach the panel.
        worker.Detach();
        copiedAtDetach = QFileInfo(big).size();
        statesAtDetach = link.states;
        logAtDetach = link.deviceLog;
    };

    link.Start(Commands(*project, dest), project.get());
    link.WaitUntilGone();

    ASSERT_GE(copiedAtDetach, 0) << link.Log();
    EXPECT_LT(copiedAtDetach, kBigFile);
    EXPECT_EQ(link.states, statesAtDetach);
    EXPECT_EQ(link.deviceLog, logAtDetach);
    // An errorCode of -1 means no end of the job was reported to the panel.
    EXPECT_EQ(link.errorCode, -1) << "a detached worker's end reached its panel";
    // The partly written file is removed, and 01 First is never written, which shows the worker
    // stopped inside the big file.
    EXPECT_FALSE(QFileInfo::exists(big)) << "the file being copied was left half-written";
    EXPECT_FALSE(QFileInfo::exists(dest + "Music/Album/01 First.mp3"));
}

} // namespace
} // namespace talvo
