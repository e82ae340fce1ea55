// What the station lets through: a project whose checks failed a critical rule reaches no
// drive, a fast mode ends when its project goes, Standard mode attaches nothing by itself,
// a drive's job never reads a list that a scan is changing, the drives of an edited
// project are checked again, and a drive changed by hand is verified, not crashed on.
// Real workers on real folders.
#include "EventLoop.h"
#include "ScriptedDialogs.h"
#include "StopStation.h"
#include "app/OperatingMode.h"
#include "copy/WorkerFixture.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "project/OpenProjects.h"
#include "project/ProjectSummary.h"

#include <QDir>
#include <QFile>

namespace talvo {
namespace {

using test::RunUntil;
using test::ScriptedDialogs;
using test::WriteFile;

// Fixture with a real project list and station. station_ is declared after projects_, so it is
// constructed after the list it takes and destroyed before it.
class StationSafetyTest : public test::WorkerFixture {
protected:
    // Program mode and its reference size are global. Resetting them after the station's jobs stop
    // makes every test start in Standard mode with no reference.
    ~StationSafetyTest() override {
        test::StopStation(station_);
        ProgramMode().Set(omStandard);
        ProgramMode().SetReferenceSize(0);
    }
    // The folder's panel, once its first check has ended.
    TDriveFrame* AddDrive(const QString& folder) {
        // Adds the folder's panel with no project chosen.
        station_.DriveList().AddFrame(folder, kNoProjectRow);
        TDriveFrame* frame = station_.DriveList().FindFrame(folder);
        // Records a failure rather than aborting if the panel is missing or its first check does
        // not end in time. The caller still receives the pointer, possibly null.
        EXPECT_TRUE(frame && Idle(*frame));
        return frame;
    }
    static bool Idle(const TDriveFrame& frame, int limitMs = 60000) {
        // A panel counts as idle once it holds no worker. The default limit is 60000 ms.
        return RunUntil([&] { return !frame.HasWorker(); }, limitMs);
    }
    // A folder's panel with the project attached, once its first verification has ended.
    TDriveFrame* AttachedDrive(const QString& name, TTalvoProject* project) {
        TDriveFrame* frame = AddDrive(Destination(name));
        frame->SetProject(project);
        EXPECT_TRUE(Idle(*frame));
        return frame;
    }
    TTalvoProject* OpenFile(const std::unique_ptr<TTalvoProject>& made) {
        // Opens the fixture-made project through the list by its file name, so it takes the same
        // path as an operator's open. The list's project is a separate object from made.
        return projects_.OpenProjectFromFile(made->FFileName);
    }

    TProjectList projects_;
    TStation station_{projects_};
};

TEST_F(StationSafetyTest, AProjectWithACriticalErrorReachesNoDriveByAnyPath) {
    TTalvoProject* critical = OpenFile(CriticalProject());
    ASSERT_TRUE(critical->CriticalError) << "the verdict comes from the scan of the opened file";
    TDriveFrame* frame = AddDrive(Destination("stick"));
    // The critical project is not even offered among the panel's project choices.
    EXPECT_FALSE(frame->ProjectChoices().contains(critical->FProjectTitle));
    EXPECT_TRUE(ProjectOptionsText(*critical, true, false).contains(MesgText(Msg::CriticalError)))
        << "the project's panel says why its commands are off";

    // Each entry is one way a project could reach a drive, and every one must be refused with a
    // single error dialog.
    const struct {
        const char* path;
        std::function<void()> act;
    } paths[] = {
        {"attached to the panel", [&] { frame->SetProject(critical); }},
        {"attach all", [&] { station_.DriveList().AttachAllDrives(critical); }},
        {"copy all", [&] { station_.DriveList().CopyAllDrives(critical); }},
        {"fast copy", [&] { station_.SetMode(omFastCopy); }},
        {"fast verify", [&] { station_.SetMode(omFastVerify); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // A fresh ScriptedDialogs for each path, so the count of one refers to that path alone.
        ScriptedDialogs dialogs(mrOk);
        p.act();
        // Waits out any worker the action may have started before checking. The result is not
        // asserted, since nothing need have started.
        Idle(*frame);
        EXPECT_EQ(frame->Project(), nullptr);
        EXPECT_EQ(ProgramMode().Current(), omStandard);
        ASSERT_EQ(dialogs.shown.size(), 1) << "the operator is told once";
        EXPECT_EQ(dialogs.shown[0].kind, dkError);
        EXPECT_TRUE(dialogs.shown[0].text.contains(MesgText(Msg::CriticalError)));
    }
    // No Music folder on the drive, so none of the refused paths copied anything.
    EXPECT_FALSE(QDir(frame->Drive() + "Music").exists()) << "nothing was copied";
    // The refusal is also written to the drive's own log.
    EXPECT_FALSE(frame->DeviceLog().filter("contains one or more critical errors").isEmpty());
}

TEST_F(StationSafetyTest, AProjectThatTurnsCriticalLeavesItsIdleDrivesAtOnce) {
    const auto made = Project();
    TTalvoProject* project = OpenFile(made);
    TDriveFrame* frame = AttachedDrive("stick", project);
    // The library gains a track that the player cannot take, and the operator's edit
    // makes the project a car stereo's.
    WriteFile(Library("Long Track.mp3"), "ID3");
    // A small file stretched to 4 GiB: 4 << 30 is 4294967296 bytes. It is computed as int64_t
    // because the value does not fit a 32-bit int.
    QFile(Library("Long Track.mp3")).resize(int64_t{4} << 30);
    project->SetTargetPlayer(QStringLiteral("CarStereo"), 0);
    ScriptedDialogs dialogs(mrOk);
    // Rescanning through the list is what yields the new critical verdict.
    projects_.UpdateSourceList(project);
    ASSERT_TRUE(project->CriticalError);

    EXPECT_EQ(frame->Project(), nullptr) << "an idle drive lets it go at once";
    // Letting the project go leaves the panel in dsNotConnected.
    EXPECT_EQ(frame->DriveState(), dsNotConnected);
    EXPECT_FALSE(frame->DeviceLog().filter("contains one or more critical errors").isEmpty());
}

TEST_F(StationSafetyTest, AFastModeEndsWhenItsProjectTurnsCritical) {
    const auto made = Project();
    TTalvoProject* project = OpenFile(made);
    ScriptedDialogs dialogs(mrOk);
    // The OK answer lets Fast Verify arm while the project is still sound.
    ASSERT_TRUE(station_.SetMode(omFastVerify));
    WriteFile(Library("Long Track.mp3"), "ID3");
    QFile(Library("Long Track.mp3")).resize(int64_t{4} << 30);
    project->SetTargetPlayer(QStringLiteral("CarStereo"), 0);
    // This rescan finds the critical error, which must end the armed mode with exactly one error
    // dialog.
    projects_.UpdateSourceList(project);

    EXPECT_EQ(ProgramMode().Current(), omStandard);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(MesgText(Msg::CriticalError)));
}

TEST_F(StationSafetyTest, FastCopyEndsWhenItsProjectClosesAndAProjectThatArrivesFindsStandardMode) {
    TTalvoProject* first = OpenFile(Project());
    {
        // Scoped, so this OK answerer is gone before the close below, which must need no dialog.
        ScriptedDialogs ok(mrOk);
        ASSERT_TRUE(station_.SetMode(omFastCopy));
        // SetMode returning true does not make the mode current at once. The test waits for it
        // through the event loop.
        ASSERT_TRUE(RunUntil([] { return ProgramMode().Current() == omFastCopy; }));
    }
    // The project is unchanged, so it closes at once, and closing it ends Fast Copy.
    ASSERT_TRUE(projects_.CloseProject(first));
    EXPECT_EQ(ProgramMode().Current(), omStandard);

    ScriptedDialogs ok(mrOk);
    ASSERT_TRUE(station_.SetMode(omFastVerify) == false) << "no project is open";
    // A second project, given its own title through the options text.
    const auto other = Project("ProjectTitle=Handed Over\n");
    TTalvoProject* second = OpenFile(other);
    ASSERT_NE(second, nullptr);
    const QString stick = Destination("arriving");
    // A file of the operator's own on the stick must survive the drive's arrival.
    WriteFile(stick + "keep.txt", "the operator's own");
    TDriveFrame* frame = AddDrive(stick);
    EXPECT_EQ(ProgramMode().Current(), omStandard);
    EXPECT_EQ(frame->Project(), nullptr) << "Standard mode attaches nothing by itself";
    EXPECT_TRUE(QFile::exists(stick + "keep.txt"));

    // A project that arrives while a fast mode is armed returns to Standard first: here
    // a folder dropped on the window.
    ASSERT_TRUE(station_.SetMode(omFastVerify));
    // Library() is a folder, so this opens a new folder project while Fast Verify is armed.
    projects_.OpenProjectFromFile(Library());
    EXPECT_EQ(ProgramMode().Current(), omStandard);
}

TEST_F(StationSafetyTest, AScanWaitsForTheProjectsDrivesAndAJobKeepsWhatItStartedWith) {
    // Forty 1 MiB files (1 << 20 bytes each), named 00.mp3 to 39.mp3 by the two-digit zero-padded
    // arg. Together they keep the copy busy long enough for the scans to come while it runs.
    for (int i = 0; i < 40; ++i)
        WriteFile(Library(QStringLiteral("Big/%1.mp3").arg(i, 2, 10, QChar(u'0'))),
                  QByteArray(1 << 20, char('a' + i % 26)));
    TTalvoProject* project = OpenFile(Project());
    TDriveFrame* frame = AttachedDrive("stick", project);
    const int64_t files = project->TargetFileCount();

    // Starts a copy of the attached project, answering Delete.
    frame->StartCopy(DeleteAnswer::Delete);
    ASSERT_TRUE(frame->HasWorker());
    WriteFile(Library("Album/04 Added.mp3"), "added while copying");
    // Updating all lists holds back the scan of a project whose drive is working.
    projects_.UpdateSourceLists(); // the settings window's OK
    EXPECT_EQ(project->TargetFileCount(), files) << "no rescan while the drive works";
    // Even a scan behind the list's back leaves the running job's own copy alone.
    project->UpdateSourceList();
    project->UpdateSourceList();
    ASSERT_TRUE(Idle(*frame));
    EXPECT_EQ(frame->DriveState(), dsComplete) << frame->DeviceLog().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(frame->Drive() + "Music/Album/04 Added.mp3"));

    // With the drive idle, a scan through the list picks up the added track: files + 1.
    projects_.UpdateSourceList(project);
    EXPECT_EQ(project->TargetFileCount(), files + 1);
}

TEST_F(StationSafetyTest, TheWaitingScanRunsWhenTheDrivesHaveStopped) {
    TTalvoProject* project = OpenFile(Project());
    TDriveFrame* frame = AttachedDrive("stick", project);
    const int64_t files = project->TargetFileCount();
    frame->StartCopy(DeleteAnswer::Delete);
    WriteFile(Library("Album/04 Added.mp3"), "added while copying");
    // The scan is held back while the copy runs. After Idle it must run on its own, seen when the
    // count grows by one.
    projects_.UpdateSourceLists();
    ASSERT_TRUE(Idle(*frame));
    EXPECT_TRUE(RunUntil([&] { return project->TargetFileCount() == files + 1; }));
}

TEST_F(StationSafetyTest, AnEditedProjectsDrivesAreCheckedAgain) {
    TTalvoProject* project = OpenFile(Project());
    TDriveFrame* frame = AttachedDrive("stick", project);
    frame->StartCopy(DeleteAnswer::Delete);
    ASSERT_TRUE(Idle(*frame));
    ASSERT_EQ(frame->DriveState(), dsComplete);

    WriteFile(Library("Album/04 Added.mp3"), "a new track");
    projects_.UpdateSourceList(project);
    // ProjectEdited makes the project's drives verify again. The completed drive lacks the new
    // track, so it can no longer be complete.
    station_.DriveList().ProjectEdited(project);
    ASSERT_TRUE(Idle(*frame));
    EXPECT_NE(frame->DriveState(), dsComplete) << "the drive lacks the new track";
}

TEST_F(StationSafetyTest, FilesChangedOnIdleDrivesAreVerifiedOnceWhileOthersCopy) {
    TTalvoProject* project = OpenFile(Project());
    std::vector<TDriveFrame*> frames;
    for (const char* name : {"a", "b", "c"}) {
        frames.push_back(AddDrive(Destination(name)));
        // A recheck delay of zero lets a change on an idle drive start its verification without
        // waiting.
        frames.back()->SetRecheckDelay(0);
        frames.back()->SetProject(project);
        ASSERT_TRUE(Idle(*frames.back()));
        frames.back()->StartCopy(DeleteAnswer::Delete);
        ASSERT_TRUE(Idle(*frames.back()));
        ASSERT_EQ(frames.back()->DriveState(), dsComplete);
    }
    // Changes are only seen once the first drive watches for them, so the test waits for that
    // before touching it.
    ASSERT_TRUE(RunUntil([&] { return frames[0]->IsWatchingForChanges(); }));
    TDriveFrame* copying = AttachedDrive("copying", project);
    int verifications = 0;
    // Counts the first drive's finished jobs from here on. Its copy finished earlier and is not
    // counted.
    QObject::connect(frames[0], &TDriveFrame::JobFinished, [&] { ++verifications; });

    // A fourth drive copies while the three others are changed, so the verifications run alongside
    // a copy.
    copying->StartCopy(DeleteAnswer::Delete);
    // As a file manager deletes a folder: every file, then the folders.
    QDir(frames[0]->Drive() + "Music").removeRecursively();
    QFile::rename(frames[1]->Drive() + "Music/notes.txt", frames[1]->Drive() + "Music/read.txt");
    // Three kinds of change: a drive emptied, a file renamed, and a stray file added.
    WriteFile(frames[2]->Drive() + "Music/Album/stray.mp3", "stray");

    // Waits up to 20000 ms for the first drive's verification to finish and its worker to go.
    EXPECT_TRUE(RunUntil([&] { return verifications > 0 && !frames[0]->HasWorker(); }, 20000));
    ASSERT_TRUE(Idle(*copying));
    // Each drive's verification has ended (a slow machine may still be verifying one).
    for (TDriveFrame* frame : frames)
        ASSERT_TRUE(RunUntil(
            [&] { return frame->DriveState() != dsComplete && !frame->HasWorker(); }, 20000))
            << frame->Drive().toStdString();
    // removeRecursively deletes many files one after another, yet they lead to a single
    // verification.
    EXPECT_EQ(verifications, 1) << "a burst of changes makes one verification";
    // The emptied drive reads Empty. The renamed and the extra file both leave their drives
    // Different, while the copying drive completes untouched.
    EXPECT_EQ(frames[0]->DriveState(), dsEmpty);
    EXPECT_EQ(frames[1]->DriveState(), dsDifferent);
    EXPECT_EQ(frames[2]->DriveState(), dsDifferent);
    EXPECT_EQ(copying->DriveState(), dsComplete);
}

} // namespace
} // namespace talvo
