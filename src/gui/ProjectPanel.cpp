/*
 * Builds the on-screen panel for one open project and keeps it in step with the drives working on
 * it. The constructor makes the labels, the actions and the buttons that trigger them, and routes
 * most commands through Act, which logs the choice, runs it and then calls ShowIndicators.
 * ShowIndicators also runs whenever the drive list reports its frames changed, so the enabled
 * actions, the shared Attach/Detach slot and the background colour follow the drives. Dropping a
 * drive panel on this one attaches that drive to the project.
 */
#include "gui/ProjectPanel.h"

#include "app/OperatingMode.h"
#include "app/ProgramLog.h"
#include "drivelist/DriveFrame.h"
#include "drivelist/DriveListFrame.h"
#include "drivelist/ProjectList.h"
#include "gui/Actions.h"
#include "gui/Colours.h"
#include "gui/PanelDrag.h"
#include "gui/PanelShortcuts.h"
#include "gui/ProjectForm.h"
#include "gui/ProjectPrinting.h"
#include "gui/WindowTranslation.h"
#include "project/OpenProjects.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace talvo {

namespace {

// Length of each of Flash's four steps; the last step fires 3 × 160 = 480 ms after Flash is
// called.
constexpr int kFlashMs = 160;
// Background that ShowColour gives the panel while a drive frame is executing for this project and
// no flash step is showing.
const QColor kBusyColour(0xFF, 0xB8, 0x60);

} // namespace

ProjectPanel::ProjectPanel(TTalvoProject& project, TProjectList& projects, TDriveListFrame& drives,
                           QWidget* parent)
    : StationPanel(kProjectMimeType, parent), fProject(project), fProjects(projects),
      fDrives(drives) {
    setObjectName(projects.PanelName(&project));
    MarkAsTextOwner(this);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
    fTitle = new QLabel(this);
    fTitle->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = fTitle->font();
    bold.setBold(true);
    fTitle->setFont(bold);
    fTitle->setTextFormat(Qt::PlainText);
    // Ignored lets a long title be cut to the panel's width instead of widening the panel; the
    // title row gives it all spare room with stretch 1.
    fTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fSummary = new QLabel(this);
    fSummary->setObjectName(QStringLiteral("SummaryView"));
    // Rich text because ShowProject builds the summary from HTML fragments, so any plain text put
    // here has to be escaped first.
    fSummary->setTextFormat(Qt::RichText);
    fSummary->setWordWrap(true);
    fSummary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    fAttach = AddAction(this, QStringLiteral("AttachAction"), tr("A&ttach All"),
                        tr("Connect all unconnected drives to this project"));
    fDetach = AddAction(this, QStringLiteral("DetachAction"), tr("Detach All"),
                        tr("Disconnect all connected drives from this project"));
    fCopy = AddAction(this, QStringLiteral("CopyAction"), tr("Cop&y All"),
                      tr("Copy to all drives attached to this project"));
    fCancel = AddAction(this, QStringLiteral("CancelAction"), tr("Cance&l All"),
                        tr("Cancel copying on all drives attached to this project"));
    QAction* save = AddAction(this, QStringLiteral("SaveAction"), tr("&Save"), tr("Save project"));
    fClose = AddAction(this, QStringLiteral("CloseAction"), tr("Close project"),
                       tr("Close project"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    QAction* explore = AddAction(this, QStringLiteral("ExploreAction"), tr("Explore Folder"),
                                 tr("Open the source folder in the file manager"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E));
    explore->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(fAttach, &QAction::triggered, this,
            [this] { Act("Attach ", [this] { fDrives.AttachAllDrives(&fProject); }); });
    connect(fDetach, &QAction::triggered, this,
            [this] { Act("Detach ", [this] { fDrives.DisconnectFromProject(&fProject); }); });
    connect(fCopy, &QAction::triggered, this,
            [this] { Act("Copy ", [this] { fDrives.CopyAllDrives(&fProject); }); });
    connect(fCancel, &QAction::triggered, this,
            [this] { Act("Cancel ", [this] { fDrives.CancelAllDrives(&fProject); }); });
    // Explore does not go through Act and leaves the indicators as they are; an empty folder from
    // the project means nothing is logged or opened.
    connect(explore, &QAction::triggered, this, [this] {
        const QString folder = fProject.ExploreFolder();
        if (folder.isEmpty())
            return;
        LogMessage(QStringLiteral("Explore project source ") + folder +
                   QStringLiteral(" selected"));
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
    connect(save, &QAction::triggered, this,
            [this] { Act("Save ", [this] { fProjects.SaveProjectAs(&fProject); }); });
    // The panel goes with its project: closing is the last thing it does.
    connect(fClose, &QAction::triggered, this, [this] {
        // Not routed through Act, which would touch this panel's indicators after CloseProject has
        // run.
        LogMessage(QStringLiteral("Close ") + fProject.FProjectTitle + QStringLiteral(" selected"));
        fProjects.CloseProject(&fProject);
    });

    fEdit = AddAction(this, QStringLiteral("EditAction"), tr("&Edit"),
                      tr("Edit files and options for this project"));
    connect(fEdit, &QAction::triggered, this, &ProjectPanel::Edit);
    QAction* print =
        AddAction(this, QStringLiteral("PrintAction"), tr("&Print"), tr("Print project"));
    connect(print, &QAction::triggered, this,
            [this] { Act("Print ", [this] { PrintProject(&fProject, this); }); });
    // Kept as fields because ShowIndicators shows one of these two buttons and hides the other.
    fAttachButton = ActionButton(fAttach);
    fAttachButton->setObjectName(QStringLiteral("AttachButton"));
    fDetachButton = ActionButton(fDetach);
    fDetachButton->setObjectName(QStringLiteral("DetachButton"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    // The icon is set on the action, so the icon-only close button that takes it as its default
    // action shows it.
    fClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setDefaultAction(fClose);
    close->setToolButtonStyle(Qt::ToolButtonIconOnly);
    close->setAutoRaise(true);
    fExploreButton = new QToolButton(this);
    fExploreButton->setObjectName(QStringLiteral("ExploreButton"));
    fExploreButton->setDefaultAction(explore);
    fExploreButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    fExploreButton->setAutoRaise(true);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(fTitle, 1);
    titleRow->addWidget(fExploreButton);
    titleRow->addWidget(close);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    // Two to a row: the texts of every language fit the list's usual width.
    buttons->addWidget(ActionButton(fEdit), 0, 0);
    buttons->addWidget(ActionButton(save), 0, 1);
    buttons->addWidget(ActionButton(print), 1, 0);
    buttons->addWidget(ActionButton(fCopy), 1, 1);
    buttons->addWidget(fAttachButton, 2, 0);
    // Stacked in the same cell as Attach; after ShowIndicators exactly one of the two is visible.
    buttons->addWidget(fDetachButton, 2, 0);
    buttons->addWidget(ActionButton(fCancel), 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, kFocusBarHeight + 2, 6, 4);
    layout->addLayout(titleRow);
    layout->addWidget(fSummary);
    layout->addLayout(buttons);

    // Keeps the indicators current when frames change outside this panel's own commands; the two
    // calls after it fill the panel before that first happens.
    connect(&drives, &TDriveListFrame::FramesChanged, this, &ProjectPanel::ShowIndicators);
    GivePrecedenceToOwnShortcuts(this);
    ShowProject();
    ShowIndicators();
}

// setDefaultAction makes the button follow its action's text, tooltip and enabled state, so
// ShowIndicators only has to change the actions.
QToolButton* ProjectPanel::ActionButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The buttons of a row share the panel's width, however narrow the list is made.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

QString ProjectPanel::DragId() const {
    return QString::number(fProjects.ProjectId(&fProject));
}

// The log line reads, for example, "Copy " plus a title of Alpha plus " selected", which gives
// "Copy Alpha selected"; each verb ends in a space for this. ShowIndicators runs right after
// action(), so the buttons match what the action left.
void ProjectPanel::Act(const char* verb, const std::function<void()>& action) {
    LogMessage(QLatin1String(verb) + fProject.FProjectTitle + QStringLiteral(" selected"));
    action();
    ShowIndicators();
}

// The panel shows the project as the editor leaves it.
void ProjectPanel::Edit() {
    LogMessage(QStringLiteral("Edit ") + fProject.FProjectTitle + QStringLiteral(" selected"));
    // Only when EditProject returns true are the open projects and the drive list told of the
    // change; the indicators are refreshed either way.
    if (EditProject(fProject, window())) {
        OpenProjects().NotifyChanged(&fProject);
        fDrives.ProjectEdited(&fProject);
    }
    ShowIndicators();
}

// Title and accessible name are set on every call. While the project is loading, the summary holds
// only the loading text, escaped because the label renders rich text; otherwise it holds the
// target totals followed by a paragraph with the options.
void ProjectPanel::ShowProject() {
    fTitle->setText(fProject.FProjectTitle);
    setAccessibleName(MesgFormat(Msg::ProjectPanelName, {fProject.FProjectTitle}));
    fExploreButton->setVisible(fProject.ExploreFolderOffered());
    if (fProject.FLoading) {
        fSummary->setText(MesgText(Msg::LoadingOrEditing).toHtmlEscaped());
        return;
    }
    fSummary->setText(ProjectSummaryText(TargetTotals(fProject), true, false) +
                      QStringLiteral("<p style=\"margin:0 2px 4px 7px\">") +
                      ProjectOptionsText(fProject, true, true));
}

void ProjectPanel::ShowIndicators() {
    // Close and Edit are locked while any frame is executing for this project, and Cancel is
    // enabled only then; Attach also needs the project to have no critical error.
    const bool working = fDrives.AnyFramesExecuting(&fProject);
    const bool connectable = fDrives.AnyFramesConnectable();
    fClose->setEnabled(!working);
    fEdit->setEnabled(!working);
    fAttach->setEnabled(!fProject.CriticalError && connectable);
    fDetach->setEnabled(fDrives.AnyFramesDetachable(&fProject));
    // Attach and Detach share one place: the one that can be done shows.
    const bool attachShown = connectable || !fDrives.AnyFramesConnected(&fProject);
    fAttachButton->setVisible(attachShown);
    fDetachButton->setVisible(!attachShown);
    fCopy->setEnabled(fDrives.AnyFramesCopyable(&fProject));
    fCancel->setEnabled(working);
    ShowColour(false);
}

// The header colour at 0 and 320 ms, the panel's own from 160 and from 480 ms.
void ProjectPanel::Flash() {
    // Even steps 0 and 2 flash and odd steps 1 and 3 restore; because the timers take this panel
    // as their context, they do not fire once it is destroyed.
    for (int step = 0; step < 4; ++step)
        QTimer::singleShot(step * kFlashMs, this, [this, step] { ShowColour(step % 2 == 0); });
}

// A panel whose project drives are working on shows it in its own colour.
void ProjectPanel::ShowColour(bool flashed) {
    // The colours depend on the current program mode; a flash takes precedence over the busy
    // colour, which takes precedence over the mode's panel colour.
    const ModeColours colours = ColoursOfMode(ProgramMode().Current());
    SetBackground(this, flashed                                 ? colours.header
                        : fDrives.AnyFramesExecuting(&fProject) ? kBusyColour
                                                                : colours.panel);
}

TDriveFrame* ProjectPanel::DraggedDrive(const QMimeData* data) const {
    const QString drive = DraggedId(data, kDriveMimeType);
    // Null when the drag carries no drive id; callers test the result for null before using it.
    return drive.isEmpty() ? nullptr : fDrives.FindFrame(drive);
}

void ProjectPanel::dragEnterEvent(QDragEnterEvent* event) {
    const TDriveFrame* frame = DraggedDrive(event->mimeData());
    // Only a drive frame that accepts this project gets the drag accepted; any other drag is left
    // unaccepted, so no drop follows.
    if (frame && frame->AcceptsDroppedProject(&fProject))
        event->acceptProposedAction();
}

void ProjectPanel::dropEvent(QDropEvent* event) {
    TDriveFrame* frame = DraggedDrive(event->mimeData());
    // The same test is made again at drop time, before the frame is given the project.
    if (frame && frame->AcceptsDroppedProject(&fProject)) {
        frame->SetProject(&fProject);
        event->acceptProposedAction();
    }
}

} // namespace talvo
