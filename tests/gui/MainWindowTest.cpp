// The main window over a real station: panels come and go with the drive list, and the
// mode buttons keep the rules of the modes, with their questions through the dialogs.
#include "gui/MainWindow.h"
#include "EventLoop.h"
#include "ModalWindows.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/OperatingMode.h"
#include "app/ProgramSettings.h"
#include "app/WindowGeometry.h"
#include "copy/WorkerFixture.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/DriveListView.h"
#include "gui/DrivePanel.h"
#include "gui/LogArea.h"
#include "gui/PanelDrag.h"
#include "gui/ProjectForm.h"
#include "gui/ProjectListView.h"
#include "gui/ProjectPanel.h"
#include "project/OpenProjects.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace talvo {
namespace {

using test::ScriptedDialogs;

// What the window asks the desktop to open, opened nowhere.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;
public Q_SLOTS:
    void Open(const QUrl& url) { urls << url; }
};

class MainWindowTest : public test::WorkerFixture {
protected:
    void TearDown() override {
        ProgramMode().ReturnToStandard();
        test::WorkerFixture::TearDown();
    }
    QAction* Action(const char* name) { return window_.findChild<QAction*>(name); }
    // The operator's answer to the mode's question has come and chosen the mode.
    bool ModeAnswered() {
        QSignalSpy chosen(&station_, &TStation::ModeChanged);
        return chosen.wait(2000);
    }
    // A drive panel for the folder, once its first check has ended.
    TDriveFrame* AddIdleDrive(const QString& folder) {
        station_.DriveList().AddFrame(folder, 1);
        TDriveFrame* frame = station_.DriveList().FindFrame(folder);
        EXPECT_TRUE(frame && test::RunUntil([&] { return !frame->HasWorker(); }));
        return frame;
    }
    // Drags the data onto the panel and drops it there; whether the panel took the drag.
    static bool DragAndDrop(QWidget* panel, QMimeData& data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drop);
        return enter.isAccepted();
    }

    TProjectList projects_;
    TStation station_{projects_};
    MainWindow window_{station_, projects_};
};

TEST_F(MainWindowTest, PanelsFollowTheDriveList) {
    const QString folder = Destination("stick");
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);

    QPointer<DrivePanel> panel = window_.DriveList().PanelOf(frame);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->objectName(), "DriveFrame1");
    EXPECT_EQ(panel->findChild<QLabel*>("DriveLabel")->text(), folder);
    EXPECT_EQ(panel->findChild<QLabel*>("StateLabel")->text(), frame->StateText().word);
    EXPECT_TRUE(window_.DriveList()
                    .findChild<QLabel*>("ListLabel")
                    ->text()
                    .contains("destination folders: 1"));

    station_.DriveList().RemoveFrame(folder, true);
    EXPECT_TRUE(test::RunUntil([&] { return panel.isNull(); }));
}

TEST_F(MainWindowTest, ModesNeedOneProjectAndFastCopyTheOperatorsConsent) {
    {
        ScriptedDialogs dialogs(mrOk);
        Action("FastCopyModeAction")->trigger();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, dkError) << "2002: no project open";
        EXPECT_EQ(ProgramMode().Current(), omStandard);
        EXPECT_TRUE(Action("StandardModeAction")->isChecked());
    }
    Project(); // the project file
    projects_.OpenProjectFromFile(folders_.Path("/Worker.talvo"));
    {
        ScriptedDialogs dialogs(mrCancel);
        bool standardMarkedWhileAsked = false;
        dialogs.whileOpen = [&] {
            standardMarkedWhileAsked = Action("StandardModeAction")->isChecked();
        };
        Action("FastCopyModeAction")->trigger();
        EXPECT_EQ(dialogs.shown.size(), 1);
        ASSERT_TRUE(ModeAnswered());
        EXPECT_TRUE(standardMarkedWhileAsked) << "the mode in force shows during the question";
        EXPECT_EQ(ProgramMode().Current(), omStandard) << "2003 cancelled";
    }
    ScriptedDialogs dialogs(mrOk);
    Action("FastCopyModeAction")->trigger();
    ASSERT_TRUE(ModeAnswered());
    EXPECT_EQ(ProgramMode().Current(), omFastCopy);
    EXPECT_TRUE(Action("FastCopyModeAction")->isChecked());
    EXPECT_FALSE(window_.DriveList().AddFolderAction()->isEnabled());
    Action("FastCopyModeAction")->trigger();
    EXPECT_EQ(ProgramMode().Current(), omStandard) << "the mode's button again returns to Standard";
    EXPECT_TRUE(window_.DriveList().AddFolderAction()->isEnabled());
    Action("FastVerifyModeAction")->trigger();
    EXPECT_EQ(ProgramMode().Current(), omFastVerify) << "no consent needed";
}

// With a drive at work, closing asks first; No keeps the window open.
TEST_F(MainWindowTest, ClosingWhileDrivesWorkAsksFirst) {
    const QString folder = Destination("busy");
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);
    window_.show();
    frame->SetDriveState(dsCopying); // as a worker reports it

    {
        ScriptedDialogs dialogs(mrNo);
        EXPECT_FALSE(window_.close());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].kind, dkYesNo);
        EXPECT_TRUE(dialogs.shown[0].text.contains("still working"));
        ASSERT_TRUE(test::RunUntil([&] { return !window_.AwaitsAnswer(); }));
        EXPECT_TRUE(window_.isVisible());
    }
    frame->SetDriveState(dsComplete);
    ScriptedDialogs dialogs(mrNo);
    EXPECT_TRUE(window_.close());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "nothing to ask when no drive works";
}

// A changed project is asked for before the window closes; the window stays open and
// answers meanwhile, and closes once the operator has let the changes go.
TEST_F(MainWindowTest, ClosingWithAChangedProjectAsksWhetherToSaveItFirst) {
    projects_.CreateProject("Talks", Library(), QString());
    window_.show();
    {
        ScriptedDialogs cancel(mrCancel);
        EXPECT_FALSE(window_.close());
        ASSERT_EQ(cancel.shown.size(), 1);
        EXPECT_EQ(cancel.shown[0].kind, dkYesNoCancel);
        ASSERT_TRUE(test::RunUntil([&] { return !window_.AwaitsAnswer(); }));
    }
    EXPECT_TRUE(window_.isVisible()) << "Cancel keeps it open";
    ScriptedDialogs dontSave(mrNo);
    EXPECT_FALSE(window_.close()) << "the call returns before the answer";
    EXPECT_TRUE(test::RunUntil([&] { return !window_.isVisible(); }));
}

// The log area follows the operator's splitter: its height is kept as soon as it is
// dragged, and dragged down to its header it closes, so that Show Main Log opens it again.
TEST_F(MainWindowTest, TheLogAreaKeepsItsHeightAndClosesWhenDraggedShut) {
    const test::ScopedFolders folders;
    LoadProgramSettings();
    window_.resize(900, 640);
    window_.show();
    Action("ShowMainLogAction")->trigger();
    LogArea& log = window_.Log();
    ASSERT_TRUE(log.isVisible());
    QSplitterHandle* handle = window_.findChild<QSplitter*>("Splitter2")->handle(1);
    const auto drag = [handle](int down) {
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(0, down));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(0, down));
    };
    drag(-80);
    EXPECT_EQ(ReadWindowValue("TalvoCopyForm", "HSplitter", 0), log.height());
    drag(2000);
    EXPECT_FALSE(log.isVisible()) << "dragged shut";
    Action("ShowMainLogAction")->trigger();
    EXPECT_TRUE(log.isVisible());
    EXPECT_GE(log.height(), 4 * log.HeaderHeight());
    ReleaseProgramSettings();
}

TEST_F(MainWindowTest, InDebugModeTheProgramLogShowsFromTheStart) {
    Settings().Debug = 1;
    MainWindow window(station_, projects_);
    window.show();
    EXPECT_TRUE(window.Log().isVisible());
    Settings().Debug = 0;
}

// What a screen reader is told: each panel is a group named after its drive and state or
// its project; the name follows the state. (The events that carry a change to a screen
// reader need the accessibility bus: the window's test through it checks them.)
TEST_F(MainWindowTest, PanelsAreNamedGroupsWhoseNamesFollowTheStateAndNewsIsAnnounced) {
    projects_.CreateProject("Talks", Library(), QString());
    const QString folder = Destination("named");
    TDriveFrame* frame = AddIdleDrive(folder);
    QAccessibleInterface* drive =
        QAccessible::queryAccessibleInterface(window_.DriveList().PanelOf(frame));
    EXPECT_EQ(drive->role(), QAccessible::Grouping);
    EXPECT_EQ(drive->text(QAccessible::Name), "Drive " + folder + ": " + frame->StateText().word);
    QAccessibleInterface* project = QAccessible::queryAccessibleInterface(
        window_.ProjectList().PanelOf(projects_.Projects().front()));
    EXPECT_EQ(project->role(), QAccessible::Grouping);
    EXPECT_TRUE(project->text(QAccessible::Name).startsWith("Project Talks"));

    window_.show();
    auto* notice = window_.findChild<QLabel*>("ScreenReaderNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible()) << "no news yet";
    frame->SetDriveState(dsFormatting); // as a worker reports it
    QDir(folder).removeRecursively();
    frame->SetDriveState(dsTesting);
    ASSERT_EQ(frame->DriveState(), dsLost);
    EXPECT_EQ(drive->text(QAccessible::Name), "Drive " + folder + ": Lost");
    // Wherever the focus is, a screen reader speaks the notification that appears (once
    // the burst of other events around a state change has passed).
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(test::RunUntil([&] { return notice->isVisible(); }));
    QAccessibleInterface* news = QAccessible::queryAccessibleInterface(notice);
    EXPECT_EQ(news->role(), QAccessible::Notification);
    EXPECT_EQ(news->text(QAccessible::Name), "Drive " + folder + ": Lost");
    EXPECT_EQ(notice->size(), QSize(0, 0)) << "it takes no room on screen";
}

// The drives the operator disabled stay disabled at the next start, and the window keeps
// its place on the screen.
TEST_F(MainWindowTest, DisabledDrivesAndGeometryAreRestoredWhenTheWindowShows) {
    const test::ScopedFolders folders;
    LoadProgramSettings();
    const QString folder = Destination("disabled");
    WriteDisabledDrives("TalvoCopyForm", folder + "|");
    WriteWindowGeometry("TalvoCopyForm", {{50000, 60, 900, 640}, 250, 100});
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);

    window_.show();
    EXPECT_EQ(frame->ConnectState(), csDisabled);
    EXPECT_LE(window_.geometry().left(), window_.screen()->availableGeometry().width())
        << "a window stored far off the screen comes back onto it";
    window_.close();
    EXPECT_EQ(ReadDisabledDrives("TalvoCopyForm"), folder + "|");
    ReleaseProgramSettings();
}

// The program shows its window before it looks for drives: drives found then, and drives
// that arrive later, are disabled as the operator left them; one that leaves and comes
// back is still disabled, also in the next run.
TEST_F(MainWindowTest, DisabledDrivesStayDisabledWhenTheyAppearAfterTheWindowShows) {
    const test::ScopedFolders folders;
    LoadProgramSettings();
    const QString disabled = Destination("disabled");
    const QString later = Destination("later");
    WriteDisabledDrives("TalvoCopyForm", disabled + "|");
    projects_.CreateProject("Talks", Library(), QString());
    ScriptedDialogs ok(mrOk);
    Action("FastCopyModeAction")->trigger();
    ASSERT_TRUE(ModeAnswered());
    ASSERT_EQ(ProgramMode().Current(), omFastCopy);

    window_.show();
    TDriveFrame* frame = AddIdleDrive(disabled);
    EXPECT_EQ(frame->ConnectState(), csDisabled);
    EXPECT_EQ(frame->Project(), nullptr) << "Fast Copy leaves a disabled drive alone";
    TDriveFrame* other = AddIdleDrive(later);
    other->SetProjectIndex(kDisabledRow);
    station_.DriveList().RemoveFrame(later, true);
    station_.DriveList().RemoveFrame(disabled, true);
    EXPECT_EQ(AddIdleDrive(later)->ConnectState(), csDisabled) << "back after it left";
    EXPECT_EQ(AddIdleDrive(disabled)->Project(), nullptr);
    EXPECT_FALSE(QDir(disabled + "Music").exists());
    ProgramMode().ReturnToStandard();
    EXPECT_EQ(station_.DriveList().DisabledDrives(), disabled + "|" + later + "|");
    ReleaseProgramSettings();
}

// OK in the project editor checks the project's drives again: a drive that was complete
// lacks the track the edited project now has.
TEST_F(MainWindowTest, OkInTheEditorChecksTheProjectsDrivesAgain) {
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    TDriveFrame* frame = AddIdleDrive(Destination("stick"));
    frame->SetProject(project);
    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
    frame->StartCopy(DeleteAnswer::Delete);
    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
    ASSERT_EQ(frame->DriveState(), dsComplete);

    test::WriteFile(Library("Album/04 Added.mp3"), "a new track");
    test::WhenOpen<TProjectForm>([](TProjectForm& editor) { editor.accept(); });
    window_.ProjectList().PanelOf(project)->findChild<QAction*>("EditAction")->trigger();

    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
    EXPECT_EQ(frame->DriveState(), dsDifferent) << frame->DeviceLog().join('\n').toStdString();
}

// In the window, Standard mode leaves attaching to the operator; a project that closes
// ends a fast mode.
TEST_F(MainWindowTest, StandardModeAttachesNothingAndAClosedProjectEndsFastCopy) {
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    const QString stick = Destination("stick");
    TDriveFrame* frame = AddIdleDrive(stick);
    EXPECT_EQ(frame->Project(), nullptr);
    EXPECT_EQ(frame->DriveState(), dsNotConnected);
    // Fast Copy would leave Standard for a folder on this large disk at once.
    station_.DriveList().RemoveFrame(stick, true);

    {
        ScriptedDialogs ok(mrOk);
        Action("FastCopyModeAction")->trigger();
        ASSERT_TRUE(ModeAnswered());
    }
    ASSERT_TRUE(Action("FastCopyModeAction")->isChecked());
    EXPECT_FALSE(Action("NewProjectAction")->isEnabled());
    ScriptedDialogs dontSave(mrNo);
    projects_.CloseProject(project);
    ASSERT_TRUE(test::RunUntil([&] { return projects_.Projects().empty(); })) << "not saved";
    EXPECT_EQ(ProgramMode().Current(), omStandard);
    EXPECT_TRUE(Action("StandardModeAction")->isChecked());
    EXPECT_TRUE(Action("NewProjectAction")->isEnabled());
}

// Ctrl+E explores the focused drive or the focused project's source, and detaches all
// drives from anywhere else in the window; Up and Down leave a drive's project alone.
TEST_F(MainWindowTest, AKeyOfTheFocusedDrivePanelComesBeforeTheWindowsKey) {
    const QString folder = Destination("stick");
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    frame->SetProject(project);
    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }));
    OpenedUrls opened;
    window_.show();
    QApplication::setActiveWindow(&window_);

    DrivePanel* panel = window_.DriveList().PanelOf(frame);
    panel->setFocus();
    QTest::keyClick(panel, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
    EXPECT_EQ(frame->Project(), project);
    ProjectPanel* projectPanel = window_.ProjectList().PanelOf(project);
    projectPanel->setFocus();
    QTest::keyClick(projectPanel, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(QDir::cleanPath(opened.urls.value(1).toLocalFile()), QDir::cleanPath(Library()));
    EXPECT_TRUE(projectPanel->findChild<QToolButton*>("ExploreButton")->isVisible());
    auto* choice = panel->findChild<QComboBox*>("ProjectCombo");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Up);
    EXPECT_EQ(frame->Project(), project) << "Up in the closed project choice changes nothing";

    window_.ProjectList().setFocus();
    QTest::keyClick(&window_.ProjectList(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(frame->Project(), nullptr) << "Detach All";
    test::RunUntil([&] { return !frame->HasWorker(); });
}

// Without a mouse: the context-menu key offers every action the panel may take now,
// Alt+Down opens the project choice, and a pressed Copy leaves the focus on the panel.
TEST_F(MainWindowTest, TheKeyboardReachesEveryActionOfADrivePanel) {
    TDriveFrame* frame = AddIdleDrive(Destination("stick"));
    ASSERT_NE(frame, nullptr);
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    frame->SetProject(project);
    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }));
    window_.show();
    QApplication::setActiveWindow(&window_);
    DrivePanel* panel = window_.DriveList().PanelOf(frame);
    panel->setFocus();

    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), panel->mapToGlobal(QPoint()));
    QApplication::sendEvent(panel, &key);
    auto* menu = panel->findChild<QMenu*>("ContextMenu");
    ASSERT_TRUE(menu && menu->isVisible());
    QStringList offered;
    for (const QAction* action : menu->actions())
        offered << action->objectName();
    EXPECT_EQ(offered, QStringList({"CopyAction", "ExploreAction", "CloseFolderAction",
                                    "ShowFullLogAction", "ShowErrorsOnlyAction"}))
        << "Cancel only while copying, Eject only for a removable drive";
    menu->close();

    auto* choice = panel->findChild<QComboBox*>("ProjectCombo");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(choice->view()->isVisible());
    choice->hidePopup();
    EXPECT_EQ(frame->Project(), project);

    // Copy goes from the panel once pressed: the focus stays with the drive.
    auto* copy = panel->findChild<QToolButton*>("CopyButton");
    copy->setFocus();
    QTest::keyClick(copy, Qt::Key_Space);
    ASSERT_TRUE(test::RunUntil([&] { return !frame->HasWorker(); }, 60000));
    EXPECT_EQ(frame->DriveState(), dsComplete);
    EXPECT_EQ(window_.focusWidget(), panel) << "Copy went while the drive was copied";
}

// A drive chosen as master is a project like any other: it has its panel.
TEST_F(MainWindowTest, AMasterDrivesProjectHasAPanel) {
    const QString folder = Library();
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);
    frame->SetProjectIndex(kMasterRow);
    ASSERT_EQ(projects_.Projects().size(), 1);
    const ProjectPanel* panel = window_.ProjectList().PanelOf(projects_.Projects().front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>("TitleLabel")->text() + u'/', folder);
    test::RunUntil([&] { return !frame->HasWorker(); });
}

// A project panel dropped on a drive panel attaches its project to that drive.
TEST_F(MainWindowTest, AProjectDroppedOnADrivePanelIsAttachedThere) {
    const QString folder = Destination("stick");
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    ProjectPanel* projectPanel = window_.ProjectList().PanelOf(project);
    ASSERT_NE(projectPanel, nullptr);
    EXPECT_EQ(projectPanel->objectName(), "ProjectFrame1");

    // The drag carries the project's id, not the panel's name, which language files use.
    EXPECT_EQ(projectPanel->DragId(), QString::number(projects_.ProjectId(project)));
    QMimeData data;
    data.setData(kProjectMimeType, projectPanel->DragId().toUtf8());
    EXPECT_TRUE(DragAndDrop(window_.DriveList().PanelOf(frame), data))
        << "a drive without a job takes a project";
    EXPECT_EQ(frame->Project(), project);
    EXPECT_TRUE(projectPanel->findChild<QToolButton*>("DetachButton")->isVisibleTo(projectPanel));
    EXPECT_FALSE(projectPanel->findChild<QToolButton*>("AttachButton")->isVisibleTo(projectPanel))
        << "Attach and Detach share one place";
    test::RunUntil([&] { return !frame->HasWorker(); });
}

// The other way round: a drive panel dropped on a project panel, which refuses while its
// project has a critical error.
TEST_F(MainWindowTest, ADriveDroppedOnAProjectPanelIsAttachedUnlessTheProjectCannotBeCopied) {
    const QString folder = Destination("stick");
    TDriveFrame* frame = AddIdleDrive(folder);
    ASSERT_NE(frame, nullptr);
    QMimeData data;
    data.setData(kDriveMimeType, folder.toUtf8());

    CriticalProject();
    TTalvoProject* critical = projects_.OpenProjectFromFile(folders_.Path("/Critical.talvo"));
    EXPECT_FALSE(DragAndDrop(window_.ProjectList().PanelOf(critical), data));
    EXPECT_EQ(frame->Project(), nullptr);
    TTalvoProject* project = projects_.CreateProject("Talks", Library(), QString());
    ProjectPanel* projectPanel = window_.ProjectList().PanelOf(project);
    EXPECT_TRUE(DragAndDrop(projectPanel, data));
    EXPECT_EQ(frame->Project(), project);
    test::RunUntil([&] { return !frame->HasWorker(); });
}

} // namespace
} // namespace talvo

#include "MainWindowTest.moc"
