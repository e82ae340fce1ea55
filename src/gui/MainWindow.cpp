/*
 * Builds the station window, joins its views to the station, the project list and the program's
 * events, and keeps its layout across runs. The mode buttons hand a chosen mode to the station,
 * and ShowMode brings the checked button, the enabled actions and the mode colours in line with
 * the mode in force. The log area is shown and hidden through ShowDeviceLog and HideDeviceLog,
 * while fLogHeight carries its height across both and is stored with the window's geometry.
 * Closing runs through closeEvent in steps: it asks about changed projects, then about drives at
 * work, and it closes once fStopped is set or nothing is left to ask.
 */
#include "gui/MainWindow.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "app/WindowGeometry.h"
#include "drivelist/DriveFrame.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/AboutBox.h"
#include "gui/Colours.h"
#include "gui/DriveListView.h"
#include "gui/LogArea.h"
#include "gui/ProjectListView.h"
#include "gui/SettingsDialog.h"
#include "gui/WindowTranslation.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/ProgramEvents.h"
#include "support/Translation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace talvo {

namespace {

// Also passed to LogAreaHeight together with the window's height whenever the log's height is
// worked out.
constexpr int kMenuPanelHeight = 31;
constexpr int kProjectListWidth = 226;
// The log's height until one is stored; RestoreGeometry passes it to ReadWindowGeometry along with
// the window's name.
constexpr int kLogHeight = 74;
// How long StopAllJobs is given, in milliseconds, when the drives are stopped.
constexpr int kShutdownWaitMs = 20000;

} // namespace

MainWindow::MainWindow(TStation& station, TProjectList& projects, QWidget* parent)
    : QMainWindow(parent), fStation(station), fProjects(projects) {
    setObjectName(QStringLiteral("TalvoCopyForm"));
    setWindowTitle(tr("TalvoCopy Utility"));
    resize(984, 661);
    setMinimumSize(762, 300);

    auto* central = new QWidget(this);
    fMenuPanel = new QWidget(central);
    fMenuPanel->setObjectName(QStringLiteral("MenuPanel"));
    fMenuPanel->setAutoFillBackground(true);
    fMenuPanel->setFixedHeight(kMenuPanelHeight);
    BuildMenuPanel(fMenuPanel);

    // Both views work on the station's one drive list.
    fProjectListView = new ProjectListView(projects, station.DriveList());
    fDriveListView = new DriveListView(station.DriveList());
    fListsSplitter = new QSplitter(Qt::Horizontal);
    fListsSplitter->setObjectName(QStringLiteral("Splitter1"));
    fListsSplitter->addWidget(fProjectListView);
    fListsSplitter->addWidget(fDriveListView);
    // Extra width goes to the drive list, so the project list keeps its width as the window grows.
    fListsSplitter->setStretchFactor(1, 1);
    // 984 matches the starting width given to resize: 226 for the projects and 758 for the drives.
    fListsSplitter->setSizes({kProjectListWidth, 984 - kProjectListWidth});

    fLogArea = new LogArea;
    // The log starts hidden, and fLogHeight keeps the height it will get once it is shown.
    fLogArea->hide();
    fLogHeight = kLogHeight;
    fLogSplitter = new QSplitter(Qt::Vertical);
    fLogSplitter->setObjectName(QStringLiteral("Splitter2"));
    fLogSplitter->addWidget(fListsSplitter);
    fLogSplitter->addWidget(fLogArea);
    // Only the lists grow with the window's height; the log keeps its own.
    fLogSplitter->setStretchFactor(0, 1);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fMenuPanel);
    layout->addWidget(fLogSplitter, 1);
    setCentralWidget(central);

    connect(fDriveListView, &DriveListView::DeviceLogWanted, this, &MainWindow::ShowDeviceLog);
    connect(fLogArea, &LogArea::CloseWanted, this, &MainWindow::HideDeviceLog);
    connect(fListsSplitter, &QSplitter::splitterMoved, this, &MainWindow::ListsSplitterMoved);
    connect(fLogSplitter, &QSplitter::splitterMoved, this, &MainWindow::LogSplitterMoved);
    // The log is also written from threads that wait on disks: their lines come queued.
    connect(&Events(), &ProgramEvents::ProgramLogLineAdded, fLogArea, &LogArea::AddProgramLogLine);
    connect(&Events(), &ProgramEvents::StandardModeChosen, this, &MainWindow::ShowMode);
    connect(&Events(), &ProgramEvents::LanguageChanged, this, &MainWindow::UpdateLanguage);
    connect(&station, &TStation::ModeChanged, this, &MainWindow::ShowMode);
    connect(fDriveListView, &DriveListView::ProjectDropped, this, &MainWindow::AttachDropped);
    setAcceptDrops(true);
    // The buttons and colours are set for the mode already in force, and UpdateLanguage can
    // already open the program log in debug mode.
    ShowMode();
    UpdateLanguage();
}

void MainWindow::UpdateLanguage() {
    TranslateWindow(this);
    fDriveListView->UpdateLanguage();
    fProjectListView->UpdateLanguage();
    // In debug mode the program log shows from the start.
    if (IsDebugMode() || !fLogArea->isHidden())
        ShowDeviceLog(fLogArea->ShownFrame(), fLogArea->ErrorsOnly());
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenuPanel(QWidget* panel) {
    fModes = new QActionGroup(this);
    fModes->setExclusive(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    // Each text-only button takes its text, tooltip, shortcut and checked state from its action.
    const auto button = [panel](QAction* action, const QString& name) {
        auto* tool = new QToolButton(panel);
        tool->setObjectName(name);
        tool->setDefaultAction(action);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return tool;
    };
    layout->addWidget(
        button(MakeModeAction(QStringLiteral("StandardModeAction"), tr("Standard Mode"),
                              tr("Manually connect each drive to any project"),
                              QKeySequence(Qt::Key_F8), omStandard),
               QStringLiteral("StandardModeButton")));
    layout->addWidget(
        button(MakeModeAction(QStringLiteral("FastCopyModeAction"), tr("Fast Copy Mode"),
                              tr("Automatically copy one project to all drives"),
                              QKeySequence(Qt::Key_F9), omFastCopy),
               QStringLiteral("FastCopyModeButton")));
    layout->addWidget(
        button(MakeModeAction(QStringLiteral("FastVerifyModeAction"), tr("Fast Verify Mode"),
                              tr("Automatically verify one project against all "
                                 "drives"),
                              QKeySequence(), omFastVerify),
               QStringLiteral("FastVerifyModeButton")));
    layout->addStretch();
    auto* settings =
        new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Settings"), this);
    settings->setObjectName(QStringLiteral("SettingsAction"));
    settings->setToolTip(tr("Update application settings"));
    settings->setShortcut(QKeySequence(Qt::ALT | Qt::Key_G));
    connect(settings, &QAction::triggered, this, &MainWindow::ChangeSettings);
    // Added to the window as well, so its shortcut works in the whole window and not only through
    // the button.
    addAction(settings);
    auto* settingsButton = new QToolButton(panel);
    settingsButton->setObjectName(QStringLiteral("SettingsButton"));
    settingsButton->setDefaultAction(settings);
    layout->addWidget(settingsButton);
    auto* help = new QAction(style()->standardIcon(QStyle::SP_DialogHelpButton), tr("Help"), this);
    help->setObjectName(QStringLiteral("HelpAction"));
    help->setToolTip(tr("Get help about this program"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] {
        LogMessage(QStringLiteral("Help selected"));
        AboutBox(this).exec();
    });
    addAction(help);
    auto* helpButton = new QToolButton(panel);
    helpButton->setObjectName(QStringLiteral("HelpButton"));
    helpButton->setDefaultAction(help);
    layout->addWidget(helpButton);
}

QAction* MainWindow::MakeModeAction(const QString& name, const QString& text, const QString& hint,
                                    const QKeySequence& shortcut, TOperatingMode mode) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setShortcut(shortcut);
    action->setCheckable(true);
    // ShowMode compares this number with the mode in force to decide which button is checked.
    action->setData(int(mode));
    fModes->addAction(action);
    addAction(action);
    // The button shows the mode in force while the operator is asked, not the one clicked.
    connect(action, &QAction::triggered, this, [this, mode] {
        ShowMode();
        ChooseMode(mode);
    });
    return action;
}

// Choosing the mode that is on returns to Standard.
void MainWindow::ChooseMode(TOperatingMode mode) {
    // For example, with Fast Copy on, clicking Fast Copy sets Standard while clicking Fast Verify
    // sets Fast Verify; the buttons follow when the station reports ModeChanged, which is
    // connected to ShowMode.
    const TOperatingMode wanted = mode == ProgramMode().Current() ? omStandard : mode;
    fStation.SetMode(wanted);
}

void MainWindow::ShowMode() {
    const TOperatingMode mode = ProgramMode().Current();
    for (QAction* action : fModes->actions())
        action->setChecked(action->data().toInt() == int(mode));
    // Outside Standard, adding folders and the project actions are turned off.
    fDriveListView->AddFolderAction()->setEnabled(mode == omStandard);
    fProjectListView->EnableProjectActions(mode == omStandard);
    const ModeColours colours = ColoursOfMode(mode);
    SetBackground(fMenuPanel, colours.panel);
    fDriveListView->SetHeaderColours(colours.header, colours.panel);
    fProjectListView->SetColours(colours.header, colours.panel);
    fLogArea->SetHeaderColour(colours.header);
}

// New settings reach the open projects (hash method) and the panels (what they show).
void MainWindow::ChangeSettings() {
    LogMessage(QStringLiteral("Settings selected"));
    // A cancelled dialog leaves the projects, the panels and the log untouched.
    if (!ShowSettingsDialog(this))
        return;
    fProjects.UpdateSourceLists();
    fDriveListView->UpdateLanguage();
    LogMessage(QStringLiteral("Application Settings updated - ") + SettingsSummary());
}

// A project panel dropped on a drive panel attaches its project there (the panel refuses
// a project with a critical error, and says why).
void MainWindow::AttachDropped(TDriveFrame* frame, int projectId) {
    // An id with no open project does nothing.
    if (TTalvoProject* project = fProjects.ProjectWithId(projectId))
        frame->SetProject(project);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are taken, so dropEvent always finds a URL list.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Files and folders from the file manager: project files open, the rest become sources.
void MainWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            fProjects.OpenProjectFromFile(url.toLocalFile());
    event->acceptProposedAction();
}

void MainWindow::ShowDeviceLog(TDriveFrame* frame, bool errorsOnly) {
    fLogArea->ShowLog(frame, errorsOnly);
    // The size is set only as the area goes from hidden to shown; a log already showing changes
    // its content and keeps its height.
    if (fLogArea->isHidden()) {
        fLogArea->show();
        fLogHeight =
            LogAreaHeight(fLogHeight, fLogArea->HeaderHeight(), height(), kMenuPanelHeight);
        // For example, with the splitter 600 high and fLogHeight 74, the lists get 526 and the log
        // 74.
        fLogSplitter->setSizes({fLogSplitter->height() - fLogHeight, fLogHeight});
    }
}

void MainWindow::HideDeviceLog() {
    // Kept so that the next ShowDeviceLog opens the area at this height.
    if (!fLogArea->isHidden())
        fLogHeight = fLogArea->height();
    fLogArea->hide();
}

// The first time the window shows: where it was, its areas as they were, and the drives
// the operator had disabled.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // std::exchange returns the old value and sets the flag, so later shows, such as after a
    // minimise, restore nothing.
    if (std::exchange(fRestored, true))
        return;
    RestoreGeometry();
    fStation.DriveList().SetDisabledDrives(ReadDisabledDrives(objectName()));
    LogMessage(QStringLiteral("Application Settings - ") + SettingsSummary());
}

void MainWindow::RestoreGeometry() {
    // What the window has now is handed to ReadWindowGeometry together with the stored values'
    // name.
    const WindowGeometry current{geometry(), fProjectListView->width(), kLogHeight};
    const WindowGeometry stored = ReadWindowGeometry(objectName(), current);
    // With no screen, the window's own size is the bound.
    const QSize desktop = screen() ? screen()->availableGeometry().size() : size();
    setGeometry(ClampedWindowRect(stored.window, desktop));
    // The split is taken from the central widget's width after the geometry has been set.
    const int client = centralWidget()->width();
    const int projects = ProjectListWidth(stored.projectListWidth, client);
    fListsSplitter->setSizes({projects, client - projects});
    fLogHeight =
        LogAreaHeight(stored.logHeight, fLogArea->HeaderHeight(), height(), kMenuPanelHeight);
}

// The operator's division of the window is kept as soon as it is made.
void MainWindow::ListsSplitterMoved() {
    const int client = centralWidget()->width();
    // For example, if ProjectListWidth turns a dragged width of 40 into something else, the
    // splitter is set back to that value.
    const int projects = ProjectListWidth(fProjectListView->width(), client);
    if (projects != fProjectListView->width())
        fListsSplitter->setSizes({projects, client - projects});
    // Only the width and the project list's share are written, under the keys read back as the
    // window's geometry.
    WriteWindowValue(objectName(), QStringLiteral("Width"), width());
    WriteWindowValue(objectName(), QStringLiteral("VSplitter"), projects);
}

// A log area dragged down to its header is closed, so that Show Main Log opens it again.
void MainWindow::LogSplitterMoved() {
    const int header = fLogArea->HeaderHeight();
    // After HideDeviceLog, fLogHeight holds the height the area had as it was closed, and
    // LogAreaHeight works on that height when the area opens again.
    if (fLogArea->height() <= header) {
        HideDeviceLog();
    } else {
        const int wanted = LogAreaHeight(fLogArea->height(), header, height(), kMenuPanelHeight);
        if (wanted != fLogArea->height())
            fLogSplitter->setSizes({fLogSplitter->height() - wanted, wanted});
        // What the splitter could give, which its other side may have limited.
        fLogHeight = fLogArea->height();
    }
    WriteWindowValue(objectName(), QStringLiteral("Height"), height());
    WriteWindowValue(objectName(), QStringLiteral("HSplitter"), fLogHeight);
}

void MainWindow::StoreGeometry() {
    WriteWindowGeometry(objectName(), {geometry(), fProjectListView->width(),
                                       fLogArea->isHidden() ? fLogHeight : fLogArea->height()});
    WriteDisabledDrives(objectName(), fStation.DriveList().DisabledDrives());
}

void MainWindow::StopForSignal(int signalNumber) {
    // Further signals while the drives are stopping change nothing.
    if (fStopping)
        return;
    LogMessage(QStringLiteral("Stop signal %1 received").arg(signalNumber));
    // Queued: a signal during start-up may be handled before the event loop runs, where a
    // quit would be lost.
    StopDrivesThen([] {
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::quit(); }, Qt::QueuedConnection);
    });
}

// The window stays and answers while the drives stop; what is then left to do runs once
// they have.
void MainWindow::StopDrivesThen(const std::function<void()>& next) {
    // While this is set, closeEvent ignores any close request.
    fStopping = true;
    connect(&fStation.DriveList(), &TDriveListFrame::AllJobsStopped, this, [this, next] {
        StoreGeometry();
        // Set before next runs, so the close() that next may call reaches the accepting branch of
        // closeEvent.
        fStopped = true;
        next();
    });
    fStation.StopAllJobs(kShutdownWaitMs);
}

// Closing asks first what needs the operator: whether to save changed projects, then
// whether to stop drives at work. The window stays open and answers while a question is
// open, and closes once everything is agreed; with nothing to ask it closes at once.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (fStopped) {
        event->accept();
        return;
    }
    // Ignored unless one of the branches below accepts it.
    event->ignore();
    if (fStopping || fAsking)
        return;
    // After the operator has agreed to close the projects, the next pass through this method skips
    // the project question.
    if (!fProjectsMayClose && fProjects.AnyModified()) {
        fAsking = true;
        fProjects.AskToCloseAll([this](bool mayClose) {
            fAsking = false;
            fProjectsMayClose = mayClose;
            if (mayClose)
                close();
        });
        return;
    }
    // Cleared before the drive question, so a close that ends with the window still open asks
    // about the projects again next time.
    fProjectsMayClose = false;
    if (!fStation.DriveList().AnyFramesExecuting(nullptr)) {
        StoreGeometry();
        event->accept();
        return;
    }
    fAsking = true;
    // The answer comes later through the callback, so the window keeps answering while the
    // question is open.
    AskLater(this, {MesgFormat(Msg::StopDrivesAndCloseQuestion, {}), dkYesNo, {}},
             [this](ModalResult answer) {
                 fAsking = false;
                 // On No, nothing stops and the window stays open.
                 if (answer == mrYes)
                     StopDrivesThen([this] { close(); });
             });
}

// Another application took the focus: the automatic modes end.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // For example, switching to another application leaves no active window in this program and
    // the mode returns to Standard, while one of this program's own dialogs taking the focus keeps
    // the mode.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        ProgramMode().Current() != omStandard && QApplication::activeWindow() == nullptr)
        ChooseMode(omStandard);
}

} // namespace talvo
