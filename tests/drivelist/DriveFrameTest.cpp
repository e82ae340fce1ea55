/*
 * Drives real drive panels against the fixture's library, temporary destination folders and, where
 * the host has them, loop volumes, then checks state, device log, signals, texts and the files
 * left on the drive. Most tests follow one order: build the panel, attach a project (which starts
 * a verify job), wait, start a copy, wait again, then inspect. WaitForJob is the one wait: it
 * first lets any delete question be answered, then runs the event loop until JobFinished.
 * OpenProjects, ProgramMode and Settings are program-wide, so tests that change them reset them
 * before they end.
 */
#include "drivelist/DriveFrame.h"
#include "EventLoop.h"
#include "RecordingSoundPlayer.h"
#include "ScriptedDialogs.h"
#include "app/OperatingMode.h"
#include "copy/WorkerFixture.h"
#include "drives/LoopVolume.h"
#include "project/OpenProjects.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace talvo {
namespace {

using test::ReadFile;
using test::ScriptedDialogs;
using test::WriteFile;

// Adds a single wait that every test uses between steps, on top of the fixture's library and
// projects.
class DriveFrameTest : public test::WorkerFixture {
protected:
    // Runs the event loop until the panel's job has ended.
    // Until the operator's answer, if asked, and the job it starts have come.
    static void WaitForJob(TDriveFrame& frame) {
        // StartCopy may ask a question before any worker exists, so the job is awaited only once
        // no answer is pending.
        test::RunUntil([&] { return !frame.AwaitsAnswer(); });
        QEventLoop loop;
        QObject::connect(&frame, &TDriveFrame::JobFinished, &loop, &QEventLoop::quit);
        // With no worker running, no JobFinished will come, and exec would never return.
        if (frame.HasWorker())
            loop.exec();
    }
};

TEST_F(DriveFrameTest, AttachingAProjectVerifiesTheDrive) {
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    // Before the first look at the drive, the panel reports dsStarting.
    EXPECT_EQ(frame.DriveState(), dsStarting);
    EXPECT_TRUE(test::RunUntil([&] { return frame.DriveSize() > 0; }))
        << "the first look at the drive comes from off the event loop";

    // Attaching the project starts a verify job; an empty folder then ends as dsEmpty.
    frame.SetProject(project.get());
    WaitForJob(frame);

    EXPECT_EQ(frame.DriveState(), dsEmpty);
    EXPECT_EQ(frame.StateLabelEnglish(), "Empty");
    EXPECT_FALSE(frame.DeviceLog().filter("Drive " + dest + " is Empty").isEmpty());
    EXPECT_TRUE(frame.Copyable());
}

TEST_F(DriveFrameTest, ACopyEndsCompleteWithItsLogOnTheDrive) {
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    frame.SetProject(project.get());
    WaitForJob(frame);

    // NotAsked lets the panel decide whether to ask; the drive holds nothing to delete, so no
    // dialog appears.
    frame.StartCopy(DeleteAnswer::NotAsked);
    EXPECT_TRUE(frame.HasWorker());
    WaitForJob(frame);

    EXPECT_EQ(frame.DriveState(), dsComplete) << frame.DeviceLog().join('\n').toStdString();
    EXPECT_EQ(frame.Progress(), frame.ProgressTotalUnits());
    // The library's three tracks and notes.txt.
    EXPECT_EQ(frame.DriveFileCount(), 4);
    // The log is named after "TalvoCopy" and the project's title from Project().
    const QByteArray log = ReadFile(dest + "TalvoCopy Worker Test.log");
    EXPECT_TRUE(log.contains("Drive " + dest.toUtf8() + " is Complete in ")) << log.toStdString();
}

// A finished copy sounds its state. The timer shows the job's time until the drive goes:
// a drive removed long after its job is not "Removed after" that job's time.
TEST_F(DriveFrameTest, ACopySoundsItsEndAndItsTimeStaysWithTheJob) {
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    frame.SetProject(project.get());
    WaitForJob(frame);
    // The player and the sound setting come after the verify job, so the sounds under test are the
    // copy's.
    test::RecordingSoundPlayer player;
    Settings().SoundNotifications = true;
    frame.StartCopy(DeleteAnswer::NotAsked);
    WaitForJob(frame);
    ASSERT_EQ(frame.DriveState(), dsComplete);
    EXPECT_TRUE(player.played.contains("asterisk")) << player.played.join(',').toStdString();
    const int64_t jobMs = frame.ElapsedMs();
    EXPECT_GT(jobMs, 0);
    // A later reading must not grow: the timer stopped when the job ended.
    QTest::qSleep(20);
    EXPECT_EQ(frame.ElapsedMs(), jobMs) << "the time of the job, not the time since";

    // Taking the folder away makes the next online check fail and report dsRemoved.
    QDir(dest).removeRecursively();
    EXPECT_FALSE(frame.CheckDriveOnline());
    ASSERT_EQ(frame.DriveState(), dsRemoved);
    EXPECT_EQ(frame.ElapsedMs(), 0) << "a removed drive's timer is cleared";
    const QStringList removed = frame.DeviceLog().filter(" is Removed");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_FALSE(removed[0].contains(" after ")) << removed[0].toStdString();
}

// A view follows the panel by its signals alone: the device log rebuilt from them is the
// panel's, and each job is one start and one end of work.
TEST_F(DriveFrameTest, ItsSignalsTellAViewEverythingItShows) {
    const auto project = Project();
    TDriveFrame frame(Destination("folder"), true);
    // The view starts from the panel's current log and then follows only signals, so any line not
    // signalled would leave the two unequal.
    QStringList log = frame.DeviceLog();
    QList<bool> working;
    int64_t lastTotal = -1;
    QObject::connect(&frame, &TDriveFrame::LogLineAdded, [&](const QString& l) { log << l; });
    QObject::connect(&frame, &TDriveFrame::LogLineExtended,
                     [&](const QString& text) { log.last() += text; });
    // A restart replaces the view's whole copy instead of appending.
    QObject::connect(&frame, &TDriveFrame::LogRestarted, [&] { log = frame.DeviceLog(); });
    QObject::connect(&frame, &TDriveFrame::WorkingChanged, [&](bool on) { working << on; });
    QObject::connect(&frame, &TDriveFrame::ProgressChanged,
                     [&](int64_t, int64_t total) { lastTotal = total; });

    frame.SetProject(project.get());
    WaitForJob(frame);
    frame.StartCopy(DeleteAnswer::NotAsked);
    WaitForJob(frame);

    ASSERT_EQ(frame.DriveState(), dsComplete);
    EXPECT_EQ(log, frame.DeviceLog());
    // Two jobs: the verify when the project is attached and the copy, each one start and one end.
    EXPECT_EQ(working, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(lastTotal, frame.ProgressTotalUnits());
}

TEST_F(DriveFrameTest, AsksBeforeDeletingAndHonoursTheAnswer) {
    const auto project = Project();
    const QString dest = Destination("folder");
    WriteFile(dest + "family/photo.jpg", "photo");
    TDriveFrame frame(dest, true);
    frame.SetProject(project.get());
    WaitForJob(frame);
    {
        // The extra folder "family" makes the panel ask before deleting; Cancel ends the request
        // without a worker.
        ScriptedDialogs dialogs(mrCancel);
        frame.StartCopy(DeleteAnswer::NotAsked);
        EXPECT_EQ(dialogs.shown.size(), 1);
        EXPECT_FALSE(frame.HasWorker()) << "Cancel starts nothing";
    }
    {
        // No copies without deleting, so the folder stays and the drive no longer matches the
        // project.
        ScriptedDialogs dialogs(mrNo);
        frame.StartCopy(DeleteAnswer::NotAsked);
        WaitForJob(frame);
    }
    EXPECT_EQ(ReadFile(dest + "family/photo.jpg"), "photo");
    EXPECT_EQ(frame.DriveState(), dsDifferent) << "the extra folder does not belong";
    {
        // Yes deletes the extra folder, and the copy ends complete.
        ScriptedDialogs dialogs(mrYes);
        frame.StartCopy(DeleteAnswer::NotAsked);
        WaitForJob(frame);
    }
    EXPECT_FALSE(QFile::exists(dest + "family"));
    EXPECT_EQ(frame.DriveState(), dsComplete);
}

TEST_F(DriveFrameTest, ADriveThatVanishesWhileFormattingIsLost) {
    const QString dest = Destination("gone");
    TDriveFrame frame(dest, true);
    // States are set directly, with no worker; the folder vanishes between the two calls.
    frame.SetDriveState(dsFormatting);
    QDir(dest).removeRecursively();

    // The panel finds the drive gone on this change and reports dsLost, not dsTesting.
    frame.SetDriveState(dsTesting);

    EXPECT_EQ(frame.DriveState(), dsLost);
    EXPECT_TRUE(frame.DriveIsFailedOrRemoved());
    EXPECT_FALSE(frame.DeviceLog().filter("Drive " + dest + " is Lost - ").isEmpty());
}

TEST_F(DriveFrameTest, ShuttingDownLeavesTheRunningWorkerToEndAlone) {
    // 8 << 20 is 8,388,608 bytes, enough that the copy is still running when the panel goes.
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(8 << 20, 'd'));
    const auto project = Project();
    const QString dest = Destination("folder");
    auto frame = std::make_unique<TDriveFrame>(dest, true);
    frame->SetProject(project.get());
    WaitForJob(*frame);
    // Delete answers the question in advance, so no dialog holds the copy back.
    frame->StartCopy(DeleteAnswer::Delete);
    ASSERT_TRUE(frame->HasWorker());

    // The panel is destroyed with its worker running; the one-second loop below gives the worker
    // time to end and send its reports, and any touch of the destroyed panel would crash the test.
    frame.reset();
    // The worker ends by itself and goes; nothing may touch the destroyed panel.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    SUCCEED();
}

TEST_F(DriveFrameTest, CancellingStopsTheJobAndVerifiesWhatIsThere) {
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(8 << 20, 'd'));
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    frame.SetProject(project.get());
    WaitForJob(frame);
    // The slot stops the copy at the first dsCopying report; it runs in the frame's context.
    QObject::connect(&frame, &TDriveFrame::StateChanged, &frame, [&] {
        if (frame.DriveState() == dsCopying)
            frame.StopCopy();
    });

    frame.StartCopy(DeleteAnswer::Delete);
    WaitForJob(frame);

    // ExecStates holds the states the job went through, so the cancel is seen even if a later
    // state replaces it.
    EXPECT_TRUE(frame.ExecStates().Contains(dsCancelling));
    EXPECT_NE(frame.DriveState(), dsFailed);
    // The stop can come before any file lands, and then the verify finds the drive empty.
    EXPECT_EQ(frame.StateLabelEnglish(), frame.DriveState() == dsEmpty ? "Empty" : "Cancelled");
}

// Fast Copy for the duration of a test.
class FastCopyMode {
public:
    // Makes the project the only open one and switches on Fast Copy; the destructor also sets the
    // reference size back to 0, so the next test starts in standard mode without a reference.
    explicit FastCopyMode(TTalvoProject* project) {
        OpenProjects().Clear();
        OpenProjects().Add(project);
        ProgramMode().Set(omFastCopy);
    }
    ~FastCopyMode() {
        ProgramMode().Set(omStandard);
        ProgramMode().SetReferenceSize(0);
        OpenProjects().Clear();
    }
};

TEST_F(DriveFrameTest, FastCopyCopiesADriveThatArrivesWithoutAQuestion) {
    // Skips the test on hosts where loop volumes cannot be made.
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    WriteFile(volume.Root() + "old/stale.mp3", "stale");
    const auto project = Project();
    const FastCopyMode mode(project.get());
    // Every dialog would be cancelled; Fast Copy must show none, and shown stays empty.
    ScriptedDialogs dialogs(mrCancel);

    TDriveFrame frame(volume.Root(), true);
    // What a panel does when a drive arrives; in Fast Copy it attaches the open project and copies
    // at once.
    frame.ExecuteAutoCommands();
    WaitForJob(frame);

    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(frame.Project(), project.get());
    EXPECT_EQ(frame.DriveState(), dsComplete) << frame.DeviceLog().join('\n').toStdString();
    // The first drive copied under Fast Copy sets the reference size to its own size.
    EXPECT_EQ(ProgramMode().ReferenceSize(), uint64_t(frame.DriveSize()));
    EXPECT_TRUE(frame.DeviceLog().first().endsWith(" device log"));
    EXPECT_FALSE(frame.DeviceLog().filter("set Fast Copy Mode reference disk size").isEmpty());
}

TEST_F(DriveFrameTest, FastCopyEndsOnADriveOutOfTheReferenceRange) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const auto project = Project();
    const FastCopyMode mode(project.get());
    // A reference of 16 GiB (16 << 30 = 17,179,869,184 bytes) puts this loop volume out of range.
    ProgramMode().SetReferenceSize(uint64_t{16} << 30);

    TDriveFrame frame(volume.Root(), true);
    frame.ExecuteAutoCommands();
    WaitForJob(frame);

    EXPECT_EQ(ProgramMode().Current(), omStandard);
    EXPECT_EQ(ProgramMode().ReferenceSize(), 0u);
    EXPECT_FALSE(
        frame.DeviceLog().filter("terminated Fast Copy Mode due to size out of range").isEmpty());
    // Fast Copy is ended, the reference cleared, and the drive only verified with no project
    // attached.
    EXPECT_EQ(frame.Project(), nullptr) << "only verified, and without a project";
    EXPECT_EQ(frame.DriveState(), dsNotConnected);
}

TEST_F(DriveFrameTest, ACompleteCopyLeavesAsTheProjectAsks) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    // The test's line goes ahead of the defaults, so it counts.
    const auto project = Project("EjectAfterCopy=1\n");
    const QString folder = Destination("folder");
    test::LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    // The same project on a folder and on a removable volume: both end complete and ask to close.
    for (const QString& drive : {folder, volume.Root()}) {
        SCOPED_TRACE(drive.toStdString());
        TDriveFrame frame(drive, true);
        bool closeRequested = false;
        QObject::connect(&frame, &TDriveFrame::CloseRequested, [&] { closeRequested = true; });
        frame.SetProject(project.get());
        WaitForJob(frame);
        frame.StartCopy(DeleteAnswer::Delete);
        WaitForJob(frame);
        EXPECT_EQ(frame.DriveState(), dsComplete);
        // The eject of the volume can take long, hence the 20-second limit.
        EXPECT_TRUE(test::RunUntil([&] { return closeRequested; }, 20000))
            << "an eject ends off the event loop";
    }
    EXPECT_FALSE(volume.Attached()) << "the removable drive was ejected";
    EXPECT_TRUE(QFileInfo::exists(folder + "Music")) << "a folder is only closed";
}

TEST_F(DriveFrameTest, WarnsWhenTheDriveSizeIsNoneOfThePlayers) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    test::LoopVolume volume("exFAT");
    ASSERT_TRUE(volume.Ready());
    const struct {
        const char* sizes;
        bool mismatch;
    } cases[] = {{"", false}, {"64 MB", false}, {"8 GB; 16 GB", true}, {"32 MB;64MB", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes);
        const auto project = Project(QByteArray("USBSize=") + c.sizes + "\n");
        project->FUSBSizes = c.sizes;
        TDriveFrame frame(volume.Root(), true);
        frame.SetProject(project.get());
        WaitForJob(frame);
        EXPECT_EQ(frame.USBSizeMismatch(), c.mismatch);
        EXPECT_EQ(frame.Warnings().Contains(dwProjectMismatch), c.mismatch);
        const QString shown =
            frame.StateText().explanation + frame.DeviceLog().join('\n') + frame.PanelCaption();
        // The mismatch text must appear in the explanation, log or caption exactly when the
        // warning is raised.
        EXPECT_EQ(shown.contains(frame.GetWarningText({dwProjectMismatch}, false)), c.mismatch);
        // 0x1F is a layout marker that must be removed before any text is shown or logged.
        EXPECT_FALSE(shown.contains(QChar(0x1F))) << "no layout marker in a text shown or logged";
    }
}

TEST_F(DriveFrameTest, TellsTheDrivesUsageAfterAJob) {
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    frame.SetProject(project.get());
    WaitForJob(frame);
    frame.StartCopy(DeleteAnswer::Delete);
    WaitForJob(frame);

    const QString usage = frame.GetUsageInfo(false, true);
    // The four copied files; the folder count follows.
    EXPECT_TRUE(usage.startsWith("Files:  4\nFolders:  ")) << usage.toStdString();
    EXPECT_FALSE(usage.contains("Change in used space"))
        << "a complete drive has nothing to change";
    EXPECT_TRUE(frame.GetDriveInfo(true, true).startsWith("Drive:  " + dest + "\n"));
    EXPECT_TRUE(frame.PanelHint().startsWith(frame.StateText().explanation + "\n\nDrive:  "));
    EXPECT_TRUE(frame.PanelHint().contains(" bytes)")) << "the hint has the exact sizes";
    // The caption separates its sections with ";\n" and leaves out exact byte counts, which only
    // the hint has.
    EXPECT_TRUE(frame.PanelCaption().contains(";\n;\nDrive:  " + dest + ";\n"));
    EXPECT_FALSE(frame.PanelCaption().contains(" bytes)"));
}

TEST_F(DriveFrameTest, ADriveChangedByHandAfterAJobIsVerifiedAgain) {
    const auto project = Project();
    const QString dest = Destination("folder");
    TDriveFrame frame(dest, true);
    // A zero delay lets the recheck start as soon as a change is seen.
    frame.SetRecheckDelay(0);
    frame.SetProject(project.get());
    WaitForJob(frame);
    frame.StartCopy(DeleteAnswer::Delete);
    WaitForJob(frame);
    ASSERT_EQ(frame.DriveState(), dsComplete);
    // The stray file is written only once the panel watches, so the change is one it sees.
    ASSERT_TRUE(test::RunUntil([&] { return frame.IsWatchingForChanges(); }));

    QEventLoop loop;
    WriteFile(dest + "Music/Album/stray.mp3", "stray");
    QObject::connect(&frame, &TDriveFrame::JobFinished, &loop, &QEventLoop::quit);
    // A ten-second cap stops a missed change from hanging the test; the state check then fails.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(frame.DriveState(), dsDifferent) << "the stray file does not belong";
}

TEST_F(DriveFrameTest, TheProjectChoiceListsTheOpenProjectsThatCanBeAttached) {
    const auto first = Project();
    // The critical project is open but cannot be attached, so the choice list leaves it out.
    const auto broken = CriticalProject();
    const auto second = Project();
    // Open projects have titles of their own.
    first->FProjectTitle = "First";
    second->FProjectTitle = "Second";
    OpenProjects().Clear();
    OpenProjects().Add(first.get());
    OpenProjects().Add(broken.get());
    OpenProjects().Add(second.get());
    const QString dest = Destination("choice");
    TDriveFrame frame(dest, true);
    WaitForJob(frame);
    // Three fixed rows, then the titles of the attachable open projects; row 1, "No project", is
    // where a new panel starts.
    const QStringList fixed{"Disabled", "No project", "Set as Master"};
    ASSERT_EQ(frame.ProjectChoices(), (fixed + QStringList{"First", "Second"}));
    EXPECT_EQ(frame.ProjectIndex(), 1);

    // Row 4 is "Second", after the fixed rows and "First".
    frame.SetProjectIndex(4);
    WaitForJob(frame);
    EXPECT_EQ(frame.Project(), second.get());
    EXPECT_EQ(frame.ProjectIndex(), 4);
    EXPECT_EQ(frame.ProjectChoiceText(), second->FProjectTitle);
    EXPECT_TRUE(frame.ProjectChoiceEnabled());

    // A project that closes leaves the choice; the attached one keeps its place.
    OpenProjects().Clear();
    OpenProjects().Add(second.get());
    frame.UpdateProjectCombo();
    // With "First" closed, "Second" moves up to row 3 and stays attached.
    EXPECT_EQ(frame.ProjectIndex(), 3);

    // Row 0 disables the panel and detaches its project.
    frame.SetProjectIndex(0);
    EXPECT_EQ(frame.ConnectState(), csDisabled);
    EXPECT_EQ(frame.Project(), nullptr);
    EXPECT_EQ(frame.ProjectIndex(), 0);
}

TEST_F(DriveFrameTest, AMasterAsksForAProjectOfItsFolderAndOffersNoProjects) {
    const auto project = Project();
    OpenProjects().Clear();
    OpenProjects().Add(project.get());
    const QString dest = Destination("Stick 1");
    TDriveFrame frame(dest, true);
    WaitForJob(frame);
    QStringList wanted;
    QObject::connect(&frame, &TDriveFrame::MasterProjectWanted,
                     [&](const QString& title, const QString& source, const QString& label) {
                         wanted = {title, source, label};
                     });

    frame.SetProjectIndex(kMasterRow);

    // The title is the destination without its trailing "/", the source the folder itself, and the
    // label the folder's own name.
    EXPECT_EQ(wanted, (QStringList{dest.chopped(1), dest, "Stick 1"}));
    EXPECT_EQ(frame.ConnectState(), csMaster);
    EXPECT_EQ(frame.ProjectIndex(), kMasterRow);
    // A master offers only the three fixed rows, although a project is open.
    EXPECT_EQ(frame.ProjectChoices().size(), 3);
    EXPECT_EQ(frame.Look().panel, (PanelColour{PanelColour::Rgb, 0xFFFFFF})) << "masters are white";
}

} // namespace
} // namespace talvo
