/*
 * Shows the drive list as a header above a scrolling column with one panel per drive; the header
 * holds the caption, the state summary and the action buttons. The column is driven by the list's
 * ShownOrder model and asks MakePanel for each row's widget. Actions call straight into
 * TDriveListFrame. Each FramesChanged signal refreshes the caption, the summary and which bulk
 * actions are enabled. Panel signals are passed on as this view's own, and state announcements go
 * to a screen-reader notice in the header.
 */
#include "gui/DriveListView.h"

#include "app/ProgramSettings.h"
#include "drivelist/DriveListFrame.h"
#include "gui/Actions.h"
#include "gui/Colours.h"
#include "gui/DrivePanel.h"
#include "gui/MenuToolButton.h"
#include "gui/PanelColumn.h"
#include "gui/ScreenReaderNotice.h"
#include "gui/WindowTranslation.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvo {

DriveListView::DriveListView(TDriveListFrame& list, QWidget* parent) : QFrame(parent), fList(list) {
    setObjectName(QStringLiteral("DriveListFrame1"));
    MarkAsTextOwner(this);
    BuildWidgets();
    connect(&list, &TDriveListFrame::FramesChanged, this, &DriveListView::ShowSummary);
    // Called once here so the header is filled before the first change arrives.
    ShowSummary();
}

void DriveListView::UpdateLanguage() {
    // States are updated first so that the summary which follows reflects them.
    fList.UpdateAllDriveStates();
    ShowSummary();
}

void DriveListView::BuildWidgets() {
    fHeader = new QWidget(this);
    fHeader->setObjectName(QStringLiteral("MenuPanel"));
    fHeader->setAutoFillBackground(true);
    fListLabel = new QLabel(fHeader);
    fListLabel->setObjectName(QStringLiteral("ListLabel"));
    fListLabel->setAlignment(Qt::AlignCenter);
    QFont bold = fListLabel->font();
    bold.setBold(true);
    fListLabel->setFont(bold);
    fNotice = new ScreenReaderNotice(fHeader);
    fSummary = new QLabel(fHeader);
    fSummary->setObjectName(QStringLiteral("DriveStateSummaryInfo"));
    fSummary->setTextFormat(Qt::RichText);
    fSummary->setAlignment(Qt::AlignCenter);

    // Qt::WindowShortcut makes these keys work anywhere in the window, not only when this frame
    // has focus.
    fAddFolderAction = AddAction(this, QStringLiteral("AddFolderAction"), tr("Add Folder"),
                                 tr("Add a folder to the Destination List"),
                                 QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WindowShortcut);
    QAction* refresh = AddAction(this, QStringLiteral("RefreshAction"), tr("Refresh"),
                                 tr("Refresh the Removable Drives List"), QKeySequence(Qt::Key_F5),
                                 Qt::WindowShortcut);
    fDetachAllAction = AddAction(this, QStringLiteral("DetachAllAction"), tr("Detach All"),
                                 tr("Detach all projects from all drives in the Destination List"),
                                 QKeySequence(Qt::CTRL | Qt::Key_E), Qt::WindowShortcut);
    fCloseAllAction = AddAction(this, QStringLiteral("CloseAllAction"), tr("Close All"),
                                tr("Close all folders from Destination List"),
                                QKeySequence(Qt::CTRL | Qt::Key_L), Qt::WindowShortcut);
    fEjectAllAction = AddAction(this, QStringLiteral("EjectAllAction"), tr("Eject All"),
                                tr("Eject all removable drives from Destination List"),
                                QKeySequence(Qt::CTRL | Qt::Key_J), Qt::WindowShortcut);
    // Show Main Log and Sort by Drive State have no shortcut; the More actions menu lists them.
    QAction* showMainLog = AddAction(this, QStringLiteral("ShowMainLogAction"), tr("Show Main Log"),
                                     QString(), {}, Qt::WindowShortcut);
    fSortByStateAction = AddAction(this, QStringLiteral("SortByStateAction"),
                                   tr("Sort by Drive State"), QString(), {}, Qt::WindowShortcut);
    fSortByStateAction->setCheckable(true);

    connect(fAddFolderAction, &QAction::triggered, this, &DriveListView::AddFolders);
    connect(refresh, &QAction::triggered, &fList, &TDriveListFrame::Refresh);
    connect(fDetachAllAction, &QAction::triggered, &fList, &TDriveListFrame::DetachAllDrives);
    connect(fCloseAllAction, &QAction::triggered, &fList, &TDriveListFrame::CloseAllDrives);
    connect(fEjectAllAction, &QAction::triggered, &fList, &TDriveListFrame::EjectAllDrives);
    // Show Main Log is reported as a device-log request with no drive.
    connect(showMainLog, &QAction::triggered, this,
            [this] { Q_EMIT DeviceLogWanted(nullptr, false); });
    // This is bound to toggled, so a setChecked in ShowSummary that changes the state also reaches
    // SetSortByState, passing the value the list already holds.
    connect(fSortByStateAction, &QAction::toggled, &fList, &TDriveListFrame::SetSortByState);

    auto* menu = new QMenu(this);
    menu->addActions({fDetachAllAction, fCloseAllAction, fEjectAllAction});
    menu->addSeparator();
    menu->addActions({showMainLog, fSortByStateAction});
    // Makes a text-only tool button for an action, creating a plain one in the header unless a
    // ready button is passed in.
    const auto button = [this](QAction* action, QToolButton* tool = nullptr) {
        if (!tool)
            tool = new QToolButton(fHeader);
        tool->setDefaultAction(action);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return tool;
    };
    QAction* moreActions = AddAction(this, QStringLiteral("MoreActionsAction"), tr("More actions"),
                                     tr("More functions for the drive list"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Minus), Qt::WindowShortcut);
    QToolButton* more = button(moreActions, new MenuToolButton(fHeader));
    more->setObjectName(QStringLiteral("MoreActionsButton"));
    more->setMenu(menu);
    // The More actions shortcut opens the same menu that the button pops up.
    connect(moreActions, &QAction::triggered, more, &QToolButton::showMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(fAddFolderAction));
    buttons->addWidget(button(refresh));
    buttons->addStretch();
    buttons->addWidget(more);
    auto* header = new QVBoxLayout(fHeader);
    header->setContentsMargins(6, 4, 6, 4);
    header->setSpacing(2);
    header->addWidget(fListLabel);
    header->addWidget(fSummary);
    header->addLayout(buttons);

    // The column takes the list's shown order as its model and calls MakePanel for each row it
    // needs a widget for.
    fColumn = new PanelColumn(
        fList.ShownOrder(), [this](const QModelIndex& row) { return MakePanel(row); }, this);
    fColumn->setObjectName(QStringLiteral("ScrollBox1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fHeader);
    layout->addWidget(fColumn, 1);
}

void DriveListView::SetHeaderColours(const QColor& header, const QColor& background) {
    SetBackground(fHeader, header);
    // The panels sit on the column's inner widget, so that widget gets the background, not the
    // column itself.
    SetBackground(fColumn->widget(), background);
}

QWidget* DriveListView::MakePanel(const QModelIndex& row) {
    auto* frame = row.data(DriveListModel::FrameRole).value<TDriveFrame*>();
    // Each panel gets an object name from a counter that only grows, such as DriveFrame1 and then
    // DriveFrame2, so names are not reused after panels go.
    auto* panel = new DrivePanel(*frame, QStringLiteral("DriveFrame%1").arg(++fPanelsMade));
    connect(panel, &DrivePanel::DeviceLogWanted, this, &DriveListView::DeviceLogWanted);
    connect(panel, &DrivePanel::ProjectDropped, this, &DriveListView::ProjectDropped);
    // State announcements from every panel go to the one screen-reader notice in the header.
    connect(panel, &DrivePanel::StateAnnounced, fNotice, &ScreenReaderNotice::Announce);
    // A drive that arrives after a change of language gets its panel in that language.
    TranslateWindow(panel);
    return panel;
}

DrivePanel* DriveListView::PanelOf(const TDriveFrame* frame) const {
    // A linear search over the column's current panels by frame identity; it returns nullptr when
    // the drive has no panel shown.
    for (QWidget* shown : fColumn->Panels()) {
        auto* panel = qobject_cast<DrivePanel*>(shown);
        if (panel && &panel->Frame() == frame)
            return panel;
    }
    return nullptr;
}

void DriveListView::ShowSummary() {
    fListLabel->setText(fList.Caption());
    fSummary->setText(fList.DriveStateSummary(true));
    // Bulk actions are enabled only while the list reports something to act on.
    fDetachAllAction->setEnabled(fList.AnyFramesDetachable(nullptr));
    fCloseAllAction->setEnabled(fList.CloseableDriveCount() > 0);
    fEjectAllAction->setEnabled(fList.EjectableDriveCount() > 0);
    fSortByStateAction->setChecked(fList.SortByState());
}

void DriveListView::AddFolders() {
    QFileDialog dialog(this, fAddFolderAction->iconText(), Settings().AddFolderDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A native dialog has no Qt item views to change, so the Qt dialog is forced.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The Qt dialog lets the operator pick several folders in its list at once.
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // All selected folders are handed over together; cancelling adds nothing.
    if (dialog.exec() == QDialog::Accepted)
        fList.AddFolderToDrivesList(dialog.selectedFiles());
}

} // namespace talvo
