// Drives reach their states through real jobs on folders and loop volumes; what the panels
// show is spoken by the real speech engine when the window closes. The window is closed by
// hand and the audio output only records.
#include "drivelist/DriveStateAnnouncer.h"

#include "EventLoop.h"
#include "RecordingAnnouncementOutput.h"
#include "copy/WorkerFixture.h"
#include "drivelist/AnnouncementQueue.h"
#include "drivelist/BurstTimer.h"
#include "drivelist/DriveListFrame.h"
#include "drives/LoopVolume.h"

#include <QTemporaryDir>
#include <utility>

namespace talvo {
namespace {

using test::WriteFile;

// A BurstTimer whose window never ends by itself: Open keeps the callback and counts the opening,
// and the test ends the window by calling Close.
class WindowClosedByHand : public BurstTimer {
public:
    void Open(std::function<void()> over) override {
        over_ = std::move(over);
        ++opened;
    }
    bool IsOpen() const { return bool(over_); }
    void Close() {
        // std::exchange empties the member before the callback runs, so a callback that opens the
        // window again keeps its new callback, and a second Close does nothing.
        if (auto over = std::exchange(over_, nullptr))
            over();
    }
    int opened = 0;

private:
    std::function<void()> over_;
};

class DriveStateAnnouncerTest : public test::WorkerFixture {
protected:
    // AnnounceDriveStates is a global setting, so it is switched on for each test and off again
    // afterwards, which keeps other tests unaffected; one test turns it off itself.
    DriveStateAnnouncerTest() { Settings().AnnounceDriveStates = true; }
    ~DriveStateAnnouncerTest() override { Settings().AnnounceDriveStates = false; }

    // Until no panel has a worker or waits for an answer.
    static void WaitForJobs(const TDriveListFrame& list) {
        // Waits at most 60 s and fails the test if jobs are still running or a question is still
        // open by then.
        ASSERT_TRUE(test::RunUntil([&] { return !list.AnyFramesWorking() && !list.AwaitsAnswer(); },
                                   60000));
    }
    // A folder drive with the open project attached, its first check done.
    QString CheckedDrive(TDriveListFrame& list, const QString& name) const {
        const QString drive = Destination(name);
        // kFirstProjectRow attaches the first open project before the first check runs.
        list.AddFrame(drive, kFirstProjectRow);
        WaitForJobs(list);
        return drive;
    }
    static void Copy(TDriveListFrame& list, const QString& drive) {
        list.FindFrame(drive)->StartCopy(DeleteAnswer::NotAsked);
        WaitForJobs(list);
    }
    // What was said when the window closed.
    QString SaidWhenClosed() {
        // Counts what was heard before closing, so it waits for exactly one new utterance; it
        // returns empty text if none arrives.
        const size_t before = output_.Heard().size();
        window_.Close();
        return output_.WaitUntilHeard(before + 1) ? output_.Texts().last() : QString();
    }

    // output_ is declared before queue_, which is built from it, so it exists when the queue is
    // constructed.
    test::RecordingAnnouncementOutput output_;
    AnnouncementQueue queue_{output_};
    WindowClosedByHand window_;
};

TEST_F(DriveStateAnnouncerTest, ACompleteCopyIsSpokenWithTheFoldersNameOnceTheWindowCloses) {
    const auto project = Project();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    // The announcer is made before any drive is added, so it sees every state change that follows.
    DriveStateAnnouncer announcer(list, queue_, window_);
    const QString stick = CheckedDrive(list, "stick3");
    ASSERT_EQ(list.FindFrame(stick)->DriveState(), dsEmpty);
    EXPECT_FALSE(window_.IsOpen()) << "an empty drive waits for no one";

    Copy(list, stick);
    ASSERT_EQ(list.FindFrame(stick)->DriveState(), dsComplete);
    ASSERT_TRUE(window_.IsOpen());
    EXPECT_TRUE(output_.Heard().empty()) << "nothing is said before the window closes";
    EXPECT_EQ(SaidWhenClosed(), "Stick stick3 Complete");
    EXPECT_GT(output_.Heard().back().samples, 0u) << "the engine spoke it";

    list.UpdateAllDriveStates();
    EXPECT_EQ(window_.opened, 1) << "a panel that shows its state again is no news";
}

TEST_F(DriveStateAnnouncerTest, NothingIsSaidWhileTheSettingIsOff) {
    // Turned off before the announcer is made, overriding the fixture's setting for this test
    // only.
    Settings().AnnounceDriveStates = false;
    const auto project = Project();
    OpenProjects().Add(project.get());
    TDriveListFrame list;
    DriveStateAnnouncer announcer(list, queue_, window_);
    const QString stick = CheckedDrive(list, "stick");
    Copy(list, stick);

    ASSERT_EQ(list.FindFrame(stick)->DriveState(), dsComplete);
    EXPECT_EQ(window_.opened, 0);
    EXPECT_TRUE(output_.Heard().empty());
}

TEST_F(DriveStateAnnouncerTest, AWindowsChangesAreOneSentencePerStateWithEachDrivesLastState) {
    const auto project = Project("InitializeDrive=0\nTestDestinationDrive=0\n");
    OpenProjects().Add(project.get());
    const QString a = Destination("a"), b = Destination("b"), c = Destination("c");
    // A file where the project's folder goes: c holds a stranger, and copies onto it fail.
    WriteFile(c + "Music", "in the way");
    TDriveListFrame list;
    DriveStateAnnouncer announcer(list, queue_, window_);
    list.AddFrames({a, b, c}, kFirstProjectRow);
    WaitForJobs(list);
    // The first check already finds c Different; that window is closed and spoken on its own,
    // before any copy starts.
    ASSERT_EQ(list.FindFrame(c)->DriveState(), dsDifferent);
    EXPECT_EQ(SaidWhenClosed(), "Stick c Different");

    // a twice: its second end counts as its own, not as another drive's.
    for (const QString& drive : {a, c, b, a})
        Copy(list, drive);
    ASSERT_EQ(list.FindFrame(a)->DriveState(), dsComplete);
    ASSERT_EQ(list.FindFrame(b)->DriveState(), dsComplete);
    ASSERT_EQ(list.FindFrame(c)->DriveState(), dsFailed);
    // Two openings in all: one for the first check, and one that spans all four copies, because
    // the window stays open until it is closed by hand.
    EXPECT_EQ(window_.opened, 2);
    // Drives are grouped by their last state, so a is counted once although it completed twice.
    EXPECT_EQ(SaidWhenClosed(), "2 sticks Complete, 1 stick Failed");
}

TEST_F(DriveStateAnnouncerTest, AStickIsSpokenByItsLabel) {
    SKIP_WITHOUT_LOOP_VOLUMES();
    const auto project = Project();
    OpenProjects().Add(project.get());
    const QTemporaryDir parent(QStringLiteral("/media/talvo-announce-XXXXXX"));
    // The volume carries the label OX1, which the announcement uses in place of a folder name.
    test::LoopVolume volume(QStringLiteral("exFAT"), 0, QStringLiteral("OX1"), 64, parent.path());
    ASSERT_TRUE(volume.Ready());
    TDriveListFrame list;
    list.SetVolumeFolder(parent.path());
    DriveStateAnnouncer announcer(list, queue_, window_);
    list.InitialiseFrames();
    WaitForJobs(list);
    TDriveFrame* stick = list.FindFrame(volume.Root());
    ASSERT_NE(stick, nullptr);
    // The project is attached only after the scan found the stick, and the check it starts is
    // waited for.
    stick->SetProjectIndex(kFirstProjectRow);
    WaitForJobs(list);
    Copy(list, volume.Root());

    // The device log is printed if the copy did not complete, to show why.
    ASSERT_EQ(stick->DriveState(), dsComplete) << stick->DeviceLog().join('\n').toStdString();
    EXPECT_EQ(SaidWhenClosed(), "Stick OX1 Complete");
}

} // namespace
} // namespace talvo
