/*
 * Exercises TDriveListFrame, the list that keeps one TDriveFrame panel per drive or destination
 * folder, on real folders from WorkerFixture and, where they can be made, on loop volumes. Each
 * test builds a list, adds folders or mounts volumes, and then waits on the event loop with
 * WaitForJobs, because panels run their checks and copies on workers and report back
 * asynchronously. Assertions read the list's own order, the sorted view model from ShownOrder,
 * state summaries, the caption and ProgramEvents busy signals. Tests that attach projects first
 * clear and refill the shared OpenProjects, since every panel builds its project choices from it.
 */
#include "EventLoop.h"
#include "ScriptedDialogs.h"
#include "copy/WorkerFixture.h"
#include "drivelist/DriveListFrame.h"
#include "drives/LoopVolume.h"
#include "support/ProgramEvents.h"

#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace talvo {
namespace {

using test::ScriptedDialogs;
using test::WriteFile;

// Shared helpers: WaitForJobs drains pending panel work, VolumeAndList keeps a mounted volume in a
// folder of its own, and Drives reads the list's own panel order.
class DriveListTest : public test::WorkerFixture {
protected:
    // Runs the event loop until no panel of the list has a worker or waits for an answer.
    static void WaitForJobs(const TDriveListFrame& list) {
        QEventLoop loop;
        QTimer poll;
        // Polled every 20 ms rather than tied to one signal: the loop quits only when both
        // conditions hold at once, so a job that ends by asking the operator keeps the loop
        // running until the answer has been given.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!list.AnyFramesWorking() && !list.AwaitsAnswer())
                loop.quit();
        });
        poll.start(20);
        // Has no time limit of its own; it returns only when the condition above holds.
        loop.exec();
    }
    // A volume mounted in a folder of its own below /media, and a list that takes only
    // the volumes there, so that volumes of tests running beside this one stay out.
    struct VolumeAndList {
        // QTemporaryDir replaces the XXXXXX with a unique suffix, so tests running side by side
        // get distinct folders under /media, and the folder is removed when the struct is
        // destroyed.
        QTemporaryDir parent{QStringLiteral("/media/talvo-list-XXXXXX")};
        // Declared after parent, so it is constructed after the folder it mounts in and destroyed
        // before that folder is removed.
        test::LoopVolume volume{QStringLiteral("exFAT"), 0, QString(), 64, parent.path()};
        TDriveListFrame list;
        // Set in the constructor, before any test calls InitialiseFrames, so the first scan
        // already sees only this folder.
        VolumeAndList() { list.SetVolumeFolder(parent.path()); }
    };
    // Returns drive paths in the order the list holds its panels, which tests compare with the
    // rows of the sorted view.
    static QStringList Drives(const TDriveListFrame& list) {
        QStringList drives;
        for (TDriveFrame* frame : list.Frames())
            drives << frame->Drive();
        return drives;
    }
};

TEST_F(DriveListTest, FoldersGetPanelsInPathOrderAndCanBeDisabled) {
    TDriveListFrame list;
    const QString b = Destination("b");
    const QString a = Destination("a");
    // Added as b then a; the expectation below shows that panels are kept in path order, not in
    // the order they were added.
    list.AddFrames({b, a}, 1);
    // The root folder is offered here, and the check below expects it to get no panel of its own.
    list.InitialiseFrame("/", 1);
    WaitForJobs(list);

    EXPECT_EQ(Drives(list), (QStringList{a, b})) << "a fixed root gets no panel by itself";
    EXPECT_EQ(list.FolderDriveCount(), 2);
    EXPECT_EQ(list.DisabledDrives(), "");
    // Disabled drives are written as a '|'-terminated list of paths; setting one puts that panel
    // into csDisabled, and reading the setting back returns the same string.
    list.SetDisabledDrives(b + "|");
    EXPECT_EQ(list.FindFrame(b)->ConnectState(), csDisabled);
    EXPECT_EQ(list.DisabledDrives(), b + "|");

    // Removing a leaves b as the only panel.
    list.RemoveFrame(a, true);
    EXPECT_EQ(Drives(list), (QStringList{b}));
}

// A view follows the list through its order model: rows sorted by state move as soon as
// a job changes a drive's state, and the changes name the roles that changed.
TEST_F(DriveListTest, SortedByStateRowsMoveWhenAJobChangesADrivesState) {
    const auto project = Project();
    // OpenProjects is shared by all tests, so it is emptied before this test's project is added.
    OpenProjects().Clear();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    const QString a = Destination("a"), b = Destination("b"), c = Destination("c");
    // kFirstProjectRow picks the first open project in each panel's choices, here the one just
    // added; the panels are again added out of path order.
    list.AddFrames({c, a, b}, kFirstProjectRow);
    WaitForJobs(list);
    DriveOrderModel& rows = list.ShownOrder();
    // Reads DriveRole row by row, which is the order a view bound to the model would show.
    const auto shown = [&rows] {
        QStringList drives;
        for (int row = 0; row < rows.rowCount(); ++row)
            drives << rows.index(row, 0).data(DriveListModel::DriveRole).toString();
        return drives;
    };
    ASSERT_EQ(shown(), (QStringList{a, b, c}));
    // All three are in the same state, so turning on sorting by state leaves them in path order.
    list.SetSortByState(true);
    EXPECT_EQ(shown(), (QStringList{a, b, c})) << "all three wait for a copy";

    // The spies are attached only now, so they count just the changes caused by the copy below.
    QSignalSpy moved(&rows, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    list.FindFrame(c)->StartCopy(DeleteAnswer::NotAsked);
    WaitForJobs(list);
    ASSERT_EQ(list.FindFrame(c)->DriveState(), dsComplete);
    EXPECT_EQ(shown(), (QStringList{c, a, b})) << "a finished drive comes before copyable ones";
    EXPECT_GE(moved.count(), 1);
    // The third argument of dataChanged is the list of roles that changed; at least one emission
    // must name StateRole.
    EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [](const QList<QVariant>& signal) {
        return signal.at(2).value<QList<int>>().contains(DriveListModel::StateRole);
    }));
    // Row 0 is now c, and a completed copy reports 1000 through ProgressRole.
    EXPECT_EQ(rows.index(0, 0).data(DriveListModel::ProgressRole).toInt(), 1000);
    EXPECT_EQ(Drives(list), shown()) << "the list's own order is the rows' order";

    // Turning sorting off returns the rows to path order, and a removed panel leaves the rows as
    // well.
    list.SetSortByState(false);
    EXPECT_EQ(shown(), (QStringList{a, b, c}));
    list.RemoveFrame(a, true);
    EXPECT_EQ(shown(), (QStringList{b, c}));
}

// Actions on all drives show the busy cursor while they run, once each.
TEST_F(DriveListTest, ActionsOnAllDrivesAreBusyWhileTheyRun) {
    const auto project = Project();
    OpenProjects().Clear();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    list.AddFrames({Destination("a"), Destination("b")}, kNoProjectRow);
    WaitForJobs(list);
    // Each action runs in turn on the same list, so later actions meet whatever the earlier ones
    // left behind.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Refresh", [&] { list.Refresh(); }},
        {"Attach All", [&] { list.AttachAllDrives(project.get()); }},
        {"Detach All", [&] { list.DetachAllDrives(); }},
        {"Close All", [&] { list.CloseAllDrives(); }},
        {"Eject All", [&] { list.EjectAllDrives(); }},
    };
    for (const auto& [name, action] : actions) {
        // A fresh spy for each action: exactly two BusyChanged signals, true then false, means the
        // busy cursor was set once and cleared once before the call returned.
        QSignalSpy busy(&Events(), &ProgramEvents::BusyChanged);
        action();
        ASSERT_EQ(busy.size(), 2) << name;
        EXPECT_TRUE(busy[0][0].toBool()) << name;
        EXPECT_FALSE(busy[1][0].toBool()) << name;
        // Lets any jobs the action started end before the next action's spy is attached, so their
        // signals are not counted twice.
        WaitForJobs(list);
    }
}

TEST_F(DriveListTest, TheCaptionCountsDrivesAndFoldersAndChoicesFollowOpenProjects) {
    TDriveListFrame list;
    EXPECT_EQ(list.Caption(), "Removable Drives and Destination Folders List");
    list.AddFolderToDrivesList({Destination("a"), Destination("b")});
    WaitForJobs(list);
    EXPECT_EQ(list.Caption(), "Removable drives: 0, destination folders: 2");
    // AddFolderDir plus "/b/" equals b's path, so the setting keeps the folder that holds the last
    // added folder, ready for the next add.
    EXPECT_EQ(Settings().AddFolderDir + "/b/", Destination("b")) << "the next start folder";

    // Opened, changed and closed projects reach every panel's choice by themselves.
    const auto project = Project();
    // The spy is attached before the project opens, to count the single StateChanged the first
    // panel emits when its choices grow.
    QSignalSpy told(list.Frames().front(), &TDriveFrame::StateChanged);
    // Only OpenProjects is changed here; the list and its panels are not called, yet every panel's
    // choices gain the new title.
    OpenProjects().Add(project.get());
    for (TDriveFrame* frame : list.Frames())
        EXPECT_EQ(frame->ProjectChoices().last(), project->FProjectTitle);
    EXPECT_EQ(told.count(), 1) << "the panel's view is told of its new choice";
    TDriveFrame* attached = list.Frames().front();
    // Attaching the first panel makes the rename and the close below affect a panel that uses the
    // project.
    attached->SetProject(project.get());
    WaitForJobs(list);
    project->FProjectTitle = QStringLiteral("Renamed");
    // NotifyChanged passes the new title both to the choice list and to the text of the panel's
    // current choice.
    OpenProjects().NotifyChanged(project.get());
    EXPECT_EQ(attached->ProjectChoices().last(), "Renamed");
    EXPECT_EQ(attached->ProjectChoiceText(), "Renamed");
    OpenProjects().Remove(project.get());
    EXPECT_EQ(attached->Project(), nullptr) << "a closed project leaves its drives";
    // After the close, only the fixed choices before kFirstProjectRow remain.
    EXPECT_EQ(attached->ProjectChoices().size(), kFirstProjectRow);
}

TEST_F(DriveListTest, CopyAllAsksOnceForAllDrivesThatHoldFiles) {
    const auto project = Project();
    OpenProjects().Clear();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    QStringList drives;
    // Each destination starts with an old file, so every drive holds files and copying onto it
    // raises a question.
    for (const char* name : {"one", "two", "three"}) {
        drives << Destination(name);
        WriteFile(drives.last() + "keep/old.mp3", "old");
    }
    list.AddFrames(drives, 3);
    WaitForJobs(list);
    ASSERT_TRUE(list.AnyFramesCopyable(project.get()));

    // ScriptedDialogs answers with mrNo and records each dialog it shows.
    ScriptedDialogs dialogs(mrNo);
    list.CopyAllDrives(project.get());
    WaitForJobs(list);

    // One question covers all three drives, and its text names how many drives it concerns.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.first().text.contains("3 drives"))
        << dialogs.shown.first().text.toStdString();
    EXPECT_FALSE(dialogs.shown.first().text.contains(QChar(0x1F))) << "printed as it is, too";
    for (const QString& drive : drives)
        EXPECT_EQ(test::ReadFile(drive + "keep/old.mp3"), "old") << "No deletes nothing";
    // With No the old files stay, so each drive remains Different; the true form of the summary
    // adds markup only for some states (see the Lost check below), so here both forms read the
    // same.
    EXPECT_EQ(list.DriveStateSummary(false), "3 Different");
    EXPECT_EQ(list.DriveStateSummary(true), "3 Different");

    // A second Copy All, answered Yes, lets every copy run, and all three drives end Complete.
    ScriptedDialogs yes(mrYes);
    list.CopyAllDrives(project.get());
    WaitForJobs(list);
    EXPECT_EQ(list.DriveStateSummary(false), "3 Complete");
}

// While the operator's question is open the drive may go: its panel leaves the list at
// once and is freed, and the answer, which comes afterwards, starts nothing.
TEST_F(DriveListTest, PanelLetGoWhileItsQuestionIsOpenIsFreedAndTheAnswerStartsNothing) {
    const auto project = Project("InitializeDrive=2");
    OpenProjects().Clear();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    QList<TDriveFrame*> removed;
    // Records which panel each removed row belongs to, read while the row still exists, to show
    // that the panel left the view exactly once.
    QObject::connect(
        &list.ShownOrder(), &QAbstractItemModel::rowsAboutToBeRemoved,
        [&](const QModelIndex&, int first, int) { removed << list.ShownOrder().FrameAt(first); });
    const QString drive = Destination("stick");
    WriteFile(drive + "old.mp3", "old");
    list.AddFrame(drive, 3);
    WaitForJobs(list);
    TDriveFrame* frame = list.FindFrame(drive);
    ASSERT_TRUE(frame && frame->Copyable());
    // QPointer becomes null once the panel QObject is destroyed, which lets the test see that the
    // panel was freed.
    const QPointer<TDriveFrame> watched(frame);

    ScriptedDialogs dialogs(mrYes);
    // whileOpen runs while the dialog is up, so the drive is removed between the question and its
    // answer.
    dialogs.whileOpen = [&] { list.RemoveFrame(drive, true); };
    frame->StartCopy(DeleteAnswer::NotAsked);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(frame->AwaitsAnswer()) << "the call returns before the answer";
    EXPECT_FALSE(frame->HasWorker());

    // RunUntil spins the event loop for up to 5000 ms until the QPointer has cleared.
    EXPECT_TRUE(test::RunUntil([&] { return !watched; }, 5000));
    EXPECT_EQ(list.FindFrame(drive), nullptr);
    EXPECT_EQ(removed, QList<TDriveFrame*>{frame});
    // The Yes answer arrived after the removal and started no copy, so the old file is untouched.
    EXPECT_EQ(test::ReadFile(drive + "old.mp3"), "old");
}

TEST_F(DriveListTest, RemovableVolumesArriveAndLeave) {
    // The test is skipped where loop volumes cannot be made.
    SKIP_WITHOUT_LOOP_VOLUMES();
    VolumeAndList place;
    test::LoopVolume& volume = place.volume;
    TDriveListFrame& list = place.list;
    ASSERT_TRUE(volume.Ready());
    // InitialiseFrames scans only the folder set in VolumeAndList, so the root gets no panel and
    // the volume is the single panel.
    list.InitialiseFrames();
    WaitForJobs(list);
    ASSERT_NE(list.FindFrame(volume.Root()), nullptr);
    EXPECT_EQ(list.FindFrame("/"), nullptr);
    EXPECT_EQ(list.Frames().size(), 1u);
    EXPECT_EQ(list.DiskDriveCount(), 1);

    volume.Unmount();
    // The list is told of the unmount through RemoveFrames, and a panel with no job in progress is
    // dropped at once.
    list.RemoveFrames({volume.Root()});
    EXPECT_EQ(list.FindFrame(volume.Root()), nullptr);

    ASSERT_TRUE(volume.Mount());
    list.InitFrames({volume.Root()});
    WaitForJobs(list);
    TDriveFrame* frame = list.FindFrame(volume.Root());
    ASSERT_NE(frame, nullptr);
    // The volume disappears while its panel is formatting; the next state change then finds it
    // gone and records dsLost instead of dsTesting.
    frame->SetDriveState(dsFormatting);
    volume.Unmount();
    frame->SetDriveState(dsTesting);
    ASSERT_EQ(frame->DriveState(), dsLost);
    list.RemoveFrames({volume.Root()});
    EXPECT_EQ(list.FindFrame(volume.Root()), frame) << "a lost drive keeps its panel";
    // The markup form of the summary shows the one lost drive in its colour and bold, exactly
    // once.
    EXPECT_EQ(list.DriveStateSummary(true).count("<font color=\"#a00000\"><b>1 Lost</b></font>"),
              1);
}

TEST_F(DriveListTest, ClosesFoldersAndEjectsDrives) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    VolumeAndList place;
    test::LoopVolume& volume = place.volume;
    TDriveListFrame& list = place.list;
    ASSERT_TRUE(volume.Ready());
    list.InitialiseFrames();
    list.AddFrame(Destination("folder"), 1);
    WaitForJobs(list);
    ASSERT_EQ(list.Frames().size(), 2u);

    // Close All drops folder panels; the volume's panel stays, as the message below says.
    list.CloseAllDrives();
    QEventLoop loop;
    // A zero-delay single shot quits the loop after the events already queued have run, giving one
    // pass of the event loop.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(Drives(list), QStringList{volume.Root()}) << "a drive is not closed, only ejected";

    list.EjectAllDrives();
    // Eject ends asynchronously; RunUntil waits up to 20 s for the panel to go, and by then the
    // volume is no longer attached.
    EXPECT_TRUE(test::RunUntil([&] { return list.Frames().empty(); }, 20000))
        << "the panel goes when the eject has ended, off the event loop";
    EXPECT_FALSE(volume.Attached());
}

} // namespace
} // namespace talvo
