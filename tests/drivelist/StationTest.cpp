/*
 * Drives real loop-mounted volumes under a private folder in /media through a TStation to check
 * its modes. Fast Copy takes arrivals until one falls outside the reference size, a pulled drive
 * keeps its panel, formats wait on a single limiter slot, Standard and Fast Verify verify without
 * copying, and Copy All asks once. StateRecorder listens to the drive list's FramesChanged and
 * logs each panel's state changes in order, so tests can ask what a panel showed and print that
 * history when they fail. StationTest's Ends spins the recorder's event loop until a panel is idle
 * in the wanted state. Global mode, reference size and format limit are restored on teardown, and
 * a last fixture uses plain folders without loop volumes.
 */
#include "drivelist/Station.h"
#include "EventLoop.h"
#include "ScriptedDialogs.h"
#include "StopStation.h"
#include "app/FormatLimiter.h"
#include "app/OperatingMode.h"
#include "copy/WorkerFixture.h"
#include "drivelist/ProjectList.h"
#include "drives/LoopVolume.h"
#include "project/OpenProjects.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <sys/mount.h>

namespace talvo {
namespace {

using test::LoopVolume;
using test::WriteFile;

// Every state each panel of a list shows, in the order they are shown.
class StateRecorder {
public:
    explicit StateRecorder(TDriveListFrame& list) : list_(list) {
        // Connected through context_, so Qt cuts the connection when the recorder is destroyed.
        QObject::connect(&list, &TDriveListFrame::FramesChanged, &context_, [this] { Record(); });
    }

    // Called on the event-loop thread whenever a panel shows a new state.
    std::function<void(TDriveFrame&)> onState;

    std::vector<TDriveState> StatesOf(const QString& drive) const {
        std::vector<TDriveState> states;
        // Keeps the recorded order, so a drive's states come back in the order its panel showed
        // them.
        for (const auto& [where, state] : events)
            if (where == drive)
                states.push_back(state);
        return states;
    }
    bool Showed(const QString& drive, TDriveState state) const {
        const std::vector<TDriveState> states = StatesOf(drive);
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    // "drive: state" lines, for failure messages.
    std::string History() const {
        QString text;
        for (const auto& [drive, state] : events)
            text += drive + QStringLiteral(": ") + DriveStateName(state) + u'\n';
        return text.toStdString();
    }
    // Runs the event loop until done() holds; false when it still does not after seconds.
    static bool WaitUntil(const std::function<bool()>& done, int seconds = 60) {
        const QDeadlineTimer deadline(seconds * 1000);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() || deadline.hasExpired())
                loop.quit();
        });
        poll.start(20);
        // Skips the loop when the condition already holds. The final done() gives the answer
        // whether the loop quit on success or on the deadline.
        if (!done())
            loop.exec();
        return done();
    }

    // Every recorded change across all drives, in the order it arrived.
    std::vector<std::pair<QString, TDriveState>> events;

private:
    // FramesChanged fires for any change in the list, so only a state that differs from the one
    // last stored for a drive is appended. For example, Copying, Copying, Complete records Copying
    // and then Complete. onState runs after the event is stored.
    void Record() {
        for (TDriveFrame* frame : list_.Frames()) {
            auto last = shown_.find(frame->Drive());
            if (last != shown_.end() && last->second == frame->DriveState())
                continue;
            shown_[frame->Drive()] = frame->DriveState();
            events.emplace_back(frame->Drive(), frame->DriveState());
            if (onState)
                onState(*frame);
        }
    }

    TDriveListFrame& list_;
    QObject context_;
    // The last state recorded for each drive path.
    std::map<QString, TDriveState> shown_;
};

// A station over the volumes mounted below a folder of its own in /media, with one
// project open.
class StationTest : public test::WorkerFixture {
protected:
    void SetUp() override {
        SKIP_WITHOUT_LOOP_VOLUMES();
        ASSERT_TRUE(media_.isValid());
        // The station watches only this test's own folder in /media.
        station_.DriveList().SetVolumeFolder(media_.path());
        // Sorting by state is turned off, so panels are not reordered while the states change.
        station_.DriveList().SetSortByState(false);
        // As the command-line station runs by default.
        station_.SetStandardAttach(StandardAttach::OnlyProject);
    }
    ~StationTest() override {
        test::StopStation(station_);
        ProgramMode().Set(omStandard);
        ProgramMode().SetReferenceSize(0);
        // Restores the limiter's slot count that was captured when the fixture was built.
        FormatLimiter().SetMaxConcurrentActions(savedFormats_);
    }

    void Open(const QByteArray& options) {
        project_ = Project(options);
        // Cleared first, so this fixture project is the only one open. project_ keeps it alive for
        // the rest of the test.
        OpenProjects().Clear();
        OpenProjects().Add(project_.get());
    }
    // The operator agrees to Fast Copy.
    bool StartFastCopy() {
        test::ScriptedDialogs ok(mrOk);
        // Short-circuits in order: the mode is set only once Start succeeds, and then the test
        // waits until Fast Copy is current.
        return station_.Start({}) && station_.SetMode(omFastCopy) &&
               test::RunUntil([] { return ProgramMode().Current() == omFastCopy; });
    }
    TDriveFrame* Panel(const LoopVolume& volume) {
        return station_.DriveList().FindFrame(volume.Root());
    }
    ::testing::AssertionResult Ends(const LoopVolume& volume, TDriveState state) {
        if (recorder_.WaitUntil([&] {
                TDriveFrame* panel = Panel(volume);
                return panel && !panel->HasWorker() && panel->DriveState() == state;
            }))
            return ::testing::AssertionSuccess();
        TDriveFrame* panel = Panel(volume);
        return ::testing::AssertionFailure()
               << volume.Root().toStdString() << " did not end "
               << DriveStateName(state).toStdString() << "\n"
               << recorder_.History()
               << (panel ? panel->DeviceLog().join(u'\n').toStdString() : std::string("no panel"));
    }

    QTemporaryDir media_{QStringLiteral("/media/talvo-station-XXXXXX")};
    TProjectList projects_;
    TStation station_{projects_};
    StateRecorder recorder_{station_.DriveList()};
    std::unique_ptr<TTalvoProject> project_;
    // Initialized from the limiter when the fixture is constructed, before any test changes it.
    const int savedFormats_ = FormatLimiter().MaxConcurrentActions();
};

TEST_F(StationTest, FastCopyTakesArrivalsUntilADriveIsOutOfTheReferenceRange) {
    Open("InitializeDrive=2\n");
    ASSERT_TRUE(StartFastCopy());

    LoopVolume first("exFAT", 0, QString(), 64, media_.path());
    ASSERT_TRUE(first.Ready());
    ASSERT_TRUE(Ends(first, dsComplete));
    EXPECT_TRUE(QFile::exists(first.Root() + "Music/Album/01 First.mp3"));
    EXPECT_TRUE(QFile::exists(first.Root() + "TalvoCopy Worker Test.log"));
    // The first completed drive sets the reference size to its own size.
    EXPECT_EQ(ProgramMode().ReferenceSize(), uint64_t(Panel(first)->DriveSize()));

    // Five times the reference is above its upper bound (4.1 times).
    LoopVolume second("exFAT", 0, QString(), 320, media_.path());
    ASSERT_TRUE(second.Ready());
    // The second volume is five times the first's size (320 against 64). Its arrival ends Fast
    // Copy and returns to Standard mode.
    ASSERT_TRUE(recorder_.WaitUntil([&] { return ProgramMode().Current() == omStandard; }));
    ASSERT_TRUE(recorder_.WaitUntil([&] { return Panel(second) && !Panel(second)->HasWorker(); }));
    EXPECT_FALSE(recorder_.Showed(second.Root(), dsCopying));
    EXPECT_FALSE(QFile::exists(second.Root() + "Music"));
    EXPECT_EQ(Panel(first)->DriveState(), dsComplete) << "the first drive keeps its result";
}

TEST_F(StationTest, ADrivePulledDuringTheCopyIsLostKeepsItsPanelAndIsCopiedWhenPutBack) {
    // A 16 MiB track (16 << 20 bytes) keeps the copy running long enough for the drive to be
    // pulled.
    WriteFile(Library("Album/00 Big.mp3"), QByteArray(16 << 20, 'd'));
    Open("InitializeDrive=2\n");
    ASSERT_TRUE(StartFastCopy());
    LoopVolume volume("exFAT", 0, QString(), 64, media_.path());
    ASSERT_TRUE(volume.Ready());
    // Pulled while the worker waits for the panel to show the copy's start.
    recorder_.onState = [&](TDriveFrame& panel) {
        if (panel.Drive() == volume.Root() && panel.DriveState() == dsCopying)
            umount2(QFile::encodeName(volume.Root()).constData(), MNT_DETACH);
    };

    ASSERT_TRUE(Ends(volume, dsLost));
    EXPECT_TRUE(Panel(volume)->DriveIsFailedOrRemoved());
    // The removal reported later leaves the panel and its report.
    station_.DriveList().RemoveFrames({volume.Root()});
    ASSERT_NE(Panel(volume), nullptr);
    EXPECT_EQ(Panel(volume)->DriveState(), dsLost);
    EXPECT_FALSE(QFile::exists(volume.Root() + "Music/Album/00 Big.mp3"));

    // Put back, it is copied like any drive that arrives.
    recorder_.onState = nullptr;
    // The volume let go lazily is released once nothing holds it any more.
    EXPECT_TRUE(QDir(volume.Root()).isEmpty()) << "its log did not land in the folder left";
    bool mounted = false;
    // Mounting may fail while the detached volume is still held, so it is retried on each poll for
    // up to 20 s. The assignment keeps the first success.
    ASSERT_TRUE(recorder_.WaitUntil([&] { return mounted || (mounted = volume.Mount()); }, 20));
    EXPECT_TRUE(Ends(volume, dsComplete));
    EXPECT_TRUE(QFile::exists(volume.Root() + "Music/Album/00 Big.mp3"));
}

TEST_F(StationTest, TwoFormatsWithOneSlotWaitAndFormatInTurn) {
    Open("InitializeDrive=3\nFileSystem=exFAT\n");
    // A single format slot for the whole station.
    FormatLimiter().SetMaxConcurrentActions(1);
    LoopVolume a("exFAT", 0, QString(), 64, media_.path());
    LoopVolume b("exFAT", 0, QString(), 64, media_.path());
    // Both volumes are unmounted so that they arrive only after Fast Copy has started.
    a.Unmount();
    b.Unmount();
    ASSERT_TRUE(StartFastCopy());
    // The slot is taken until both drives wait for it.
    ASSERT_TRUE(FormatLimiter().OKToStartAction());
    ASSERT_TRUE(a.Mount());
    ASSERT_TRUE(b.Mount());
    const bool bothWaited = recorder_.WaitUntil([&] {
        return recorder_.Showed(a.Root(), dsWaiting) && recorder_.Showed(b.Root(), dsWaiting);
    });
    // Releases the slot before the assert, so even a failed wait leaves the limiter free.
    FormatLimiter().FinishAction();
    ASSERT_TRUE(bothWaited);

    EXPECT_TRUE(Ends(a, dsComplete));
    EXPECT_TRUE(Ends(b, dsComplete));
    // A format runs from the drive's last Formatting (the one after its wait) to its
    // next state: the two runs must not overlap.
    const auto formatRun = [&](const QString& drive) {
        std::pair<size_t, size_t> run{0, 0};
        for (size_t i = 0; i < recorder_.events.size(); ++i) {
            if (recorder_.events[i].first != drive)
                continue;
            if (recorder_.events[i].second == dsFormatting)
                run = {i, recorder_.events.size()};
            else if (run.second == recorder_.events.size())
                run.second = i;
        }
        return run;
    };
    const auto [aStart, aEnd] = formatRun(a.Root());
    const auto [bStart, bEnd] = formatRun(b.Root());
    // The two runs' index ranges must be disjoint, so one format ended before the other began.
    EXPECT_TRUE(aEnd < bStart || bEnd < aStart) << recorder_.History();
    EXPECT_TRUE(recorder_.Showed(a.Root(), dsFormatting));
    EXPECT_TRUE(recorder_.Showed(b.Root(), dsFormatting));
}

TEST_F(StationTest, StandardModeVerifiesArrivalsAndDropsIdlePanelsOnRemoval) {
    Open("InitializeDrive=2\n");
    ASSERT_TRUE(station_.Start({}));
    ASSERT_TRUE(station_.SetMode(omStandard));

    LoopVolume a("exFAT", 0, QString(), 64, media_.path());
    // With the attach rule set in SetUp, the single open project is attached, and a fresh volume
    // verifies as Empty.
    ASSERT_TRUE(Ends(a, dsEmpty));
    EXPECT_EQ(Panel(a)->Project(), project_.get());
    LoopVolume b("FAT32", 0, QString(), 64, media_.path());
    ASSERT_TRUE(Ends(b, dsEmpty));
    EXPECT_FALSE(recorder_.Showed(a.Root(), dsCopying)) << "standard mode copies nothing";

    a.Unmount();
    // An idle panel disappears once its volume is unmounted, while the other panel stays.
    ASSERT_TRUE(recorder_.WaitUntil([&] { return !Panel(a); }));
    EXPECT_NE(Panel(b), nullptr);
    ASSERT_TRUE(a.Mount());
    EXPECT_TRUE(Ends(a, dsEmpty)) << "a drive that comes back gets a panel again";
    b.Unmount();
    a.Unmount();
    EXPECT_TRUE(recorder_.WaitUntil([&] { return station_.DriveList().Frames().empty(); }));
}

TEST_F(StationTest, FastVerifyVerifiesPresentAndArrivingDrivesWithoutCopying) {
    Open("InitializeDrive=2\n");
    LoopVolume present("exFAT", 0, QString(), 64, media_.path());
    ASSERT_TRUE(present.Ready());
    // The mode is chosen before Start. Both the drive already present and the one arriving later
    // are verified.
    ASSERT_TRUE(station_.SetMode(omFastVerify));
    ASSERT_TRUE(station_.Start({}));
    LoopVolume arriving("exFAT", 0, QString(), 64, media_.path());
    ASSERT_TRUE(arriving.Ready());

    for (const LoopVolume* volume : {&present, &arriving}) {
        ASSERT_TRUE(Ends(*volume, dsEmpty));
        EXPECT_EQ(Panel(*volume)->Project(), project_.get());
        EXPECT_FALSE(recorder_.Showed(volume->Root(), dsCopying));
    }
}

TEST_F(StationTest, CopyAllAsksOnceForThreeDrivesThatHoldFiles) {
    Open("InitializeDrive=2\n");
    ASSERT_TRUE(station_.Start({}));
    ASSERT_TRUE(station_.SetMode(omStandard));
    std::vector<std::unique_ptr<LoopVolume>> volumes;
    for (int i = 0; i < 3; ++i) {
        volumes.push_back(std::make_unique<LoopVolume>("exFAT", 0, QString(), 64, media_.path()));
        ASSERT_TRUE(volumes.back()->Ready());
        // A file outside the project makes each drive read Different.
        WriteFile(volumes.back()->Root() + "keep/old.mp3", "old");
    }
    for (const auto& volume : volumes)
        ASSERT_TRUE(Ends(*volume, dsDifferent));

    test::ScriptedDialogs no(mrNo);
    station_.DriveList().CopyAllDrives(project_.get());
    // Waits until the single question is answered.
    ASSERT_TRUE(test::RunUntil([&] { return !station_.DriveList().AwaitsAnswer(); }));

    ASSERT_EQ(no.shown.size(), 1);
    for (const auto& volume : volumes) {
        EXPECT_TRUE(no.shown.first().text.contains(volume->Root()))
            << no.shown.first().text.toStdString();
        // After No, the old file stays while the project is still copied, which leaves each drive
        // Different.
        EXPECT_TRUE(Ends(*volume, dsDifferent)) << "the old file stays: No deletes nothing";
        EXPECT_EQ(test::ReadFile(volume->Root() + "keep/old.mp3"), "old");
        EXPECT_TRUE(QFile::exists(volume->Root() + "Music/Album/01 First.mp3"));
    }
}

// Folders only: runs without loop volumes.
class StationFolderTest : public test::WorkerFixture {};

// A folder chosen as master becomes a project that every other panel can take.
TEST_F(StationFolderTest, AMasterFolderBecomesAProjectForTheOtherPanels) {
    TProjectList projects;
    TStation station(projects);
    const QString master = Library();
    const QString copy = Destination("copy");
    // Starts the station on two folders, each getting its own panel.
    ASSERT_TRUE(station.Start({master, copy}));
    TDriveFrame* masterPanel = station.DriveList().FindFrame(master);
    ASSERT_NE(masterPanel, nullptr);

    // Choosing the master row on the library's panel makes a project from that folder.
    masterPanel->SetProjectIndex(kMasterRow);

    ASSERT_EQ(projects.Projects().size(), 1) << "the project list owns the made project";
    const TTalvoProject& made = *projects.Projects().front();
    EXPECT_EQ(made.FProjectTitle + u'/', master);
    // The label is the folder's own name.
    EXPECT_EQ(made.FDriveVolume, "lib") << "the folder's own name, as a label";
    EXPECT_EQ(made.FInitializeDrive, DriveInitialization::QuickFormat);
    EXPECT_EQ(made.TargetFileCount(), 4);
    EXPECT_EQ(station.DriveList().FindFrame(copy)->ProjectChoices().last(), made.FProjectTitle);
    EXPECT_EQ(masterPanel->ProjectChoices().size(), 3) << "a master offers no projects";
    // The panels' first checks end before the station does: a worker left to end alone
    // would still hold its job when the test program exits.
    EXPECT_TRUE(test::RunUntil([&] { return !station.DriveList().AnyFramesWorking(); }, 20000));
}

} // namespace
} // namespace talvo
