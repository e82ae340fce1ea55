/*
 * Shows one drive panel model and forwards the operator's actions to it. The constructor builds
 * the widgets, then ties the model's signals to the views: StateChanged reaches ShowState, the
 * full refresh that also updates the elapsed time, the project choices, the announcement and the
 * facts; FactsChanged reaches ShowFacts; WorkingChanged runs the elapsed timer; ProgressChanged
 * repaints the bar. Copy, Cancel, Explore, Close and Eject write a line to the program log before
 * calling the model, while the log entries and dropped projects leave as signals. fShowingChoices
 * is set while the project box is refilled, so ChooseProject does not send those selections back
 * to the model.
 */
#include "gui/DrivePanel.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "drivelist/DriveFrame.h"
#include "gui/Actions.h"
#include "gui/Colours.h"
#include "gui/PanelDrag.h"
#include "gui/PanelShortcuts.h"
#include "gui/WindowTranslation.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace talvo {

namespace {

// The closed project box keeps this width; only its open list is widened, in FillProjectChoices.
constexpr int kProjectComboWidth = 140;
// While the drive works, the elapsed time label is rewritten every 200 ms, five times a second.
constexpr int kElapsedTickMs = 200;
// Pixels added to the open list's width beyond the widest title and any scroll bar.
constexpr int kChoiceListMargin = 8;

// A label whose own font is set bold, with an object name, used for the drive and state words.
QLabel* BoldLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

DrivePanel::DrivePanel(TDriveFrame& frame, const QString& name, QWidget* parent)
    : StationPanel(kDriveMimeType, parent), fFrame(frame) {
    setObjectName(name);
    MarkAsTextOwner(this);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    // The widgets are built before the model's signals are connected and before ShowFacts and
    // ShowState run, since all of these write to them.
    BuildWidgets();
    GivePrecedenceToOwnShortcuts(this);
    connect(&frame, &TDriveFrame::StateChanged, this, &DrivePanel::ShowState);
    connect(&frame, &TDriveFrame::FactsChanged, this, &DrivePanel::ShowFacts);
    connect(&frame, &TDriveFrame::WorkingChanged, this, [this](bool working) {
        // The timer runs only while the drive works; ShowElapsed is called at once so that the
        // label changes without waiting for a tick.
        working ? fElapsedTimer->start() : fElapsedTimer->stop();
        ShowElapsed();
        ShowFacts();
    });
    // Progress shows only in the painted bar, so a repaint is all it needs.
    connect(&frame, &TDriveFrame::ProgressChanged, this, [this] { update(); });
    // The first look comes from the model now rather than from its next signal.
    ShowFacts();
    ShowState();
}

// The panel's actions work while the focus is in it, so that each panel's keys reach its
// own drive.
void DrivePanel::BuildWidgets() {
    fDriveLabel = BoldLabel(QStringLiteral("DriveLabel"), this);
    fInfoLabel = new QLabel(this);
    fInfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    fStateLabel = BoldLabel(QStringLiteral("StateLabel"), this);
    fTimerLabel = new QLabel(this);
    fTimerLabel->setObjectName(QStringLiteral("TimerLabel"));
    fWarningImage = new QLabel(this);
    fWarningImage->setObjectName(QStringLiteral("WarningImage"));
    fWarningImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    fProjectCombo = new QComboBox(this);
    fProjectCombo->setObjectName(QStringLiteral("ProjectCombo"));
    fProjectCombo->setFixedWidth(kProjectComboWidth);
    // The filter keeps Up and Down from changing the project; see eventFilter.
    fProjectCombo->installEventFilter(this);
    QAction* copy =
        AddAction(this, QStringLiteral("CopyAction"), tr("Cop&y"), tr("Copy files to this drive"));
    QAction* cancel = AddAction(this, QStringLiteral("CancelAction"), tr("&Cancel"),
                                tr("Stop copying files to this drive"));
    QAction* explore =
        AddAction(this, QStringLiteral("ExploreAction"), tr("Explore Drive"),
                  tr("Open this drive in the file manager"), QKeySequence(Qt::CTRL | Qt::Key_E));
    explore->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    fCloseFolderAction = AddAction(this, QStringLiteral("CloseFolderAction"), tr("Close Folder"),
                                   tr("Close this folder"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    fEjectDriveAction = AddAction(this, QStringLiteral("EjectDriveAction"), tr("Eject Drive"),
                                  tr("Eject this drive so that it can be removed safely"));
    QAction* fullLog = AddAction(this, QStringLiteral("ShowFullLogAction"), tr("Show Full Log"),
                                 tr("Show every line of this drive's log"));
    QAction* errorsOnly =
        AddAction(this, QStringLiteral("ShowErrorsOnlyAction"), tr("Show Errors Only"),
                  tr("Show only the lines of this drive's log that need "
                     "attention"));
    QAction* more = AddAction(this, QStringLiteral("MoreActionsAction"),
                              tr("More actions for Drive"), tr("More functions for this drive"));

    // Close Folder and Eject Drive are shown or hidden in ShowState as the drive allows; the log
    // entries are always in the menu.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addActions({fCloseFolderAction, fEjectDriveAction});
    menu->addSeparator();
    menu->addActions({fullLog, errorsOnly});
    fCopyButton = ActionButton(QStringLiteral("CopyButton"), copy, Qt::ToolButtonTextOnly);
    fCancelButton = ActionButton(QStringLiteral("CancelButton"), cancel, Qt::ToolButtonTextOnly);
    fExploreButton = ActionButton(QStringLiteral("ExploreButton"), explore, Qt::ToolButtonIconOnly);
    fPopupButton = ActionButton(QStringLiteral("PopupButton"), more, Qt::ToolButtonIconOnly);
    fPopupButton->setArrowType(Qt::DownArrow);
    // A click opens the menu at once instead of triggering the button's action.
    fPopupButton->setPopupMode(QToolButton::InstantPopup);
    fPopupButton->setMenu(menu);

    fElapsedTimer = new QTimer(this);
    fElapsedTimer->setInterval(kElapsedTickMs);
    connect(fElapsedTimer, &QTimer::timeout, this, &DrivePanel::ShowElapsed);
    // The program log names each command as the operator gives it.
    const auto logged = [this](const char* verb, std::function<void()> command) {
        return [this, verb, command = std::move(command)] {
            LogMessage(QLatin1String(verb) + fFrame.Drive() + QStringLiteral(" selected"));
            command();
        };
    };
    connect(copy, &QAction::triggered, this,
            logged("Copy ", [this] { fFrame.StartCopy(DeleteAnswer::NotAsked); }));
    connect(cancel, &QAction::triggered, this, logged("Cancel ", [this] { fFrame.StopCopy(); }));
    connect(explore, &QAction::triggered, this, logged("Explore ", [this] {
                QDesktopServices::openUrl(QUrl::fromLocalFile(fFrame.Drive()));
            }));
    connect(fCloseFolderAction, &QAction::triggered, this,
            logged("Close ", [this] { fFrame.CloseDrive(); }));
    connect(fEjectDriveAction, &QAction::triggered, this,
            logged("Eject ", [this] { fFrame.EjectDrive(); }));
    // The log entries are not written to the program log; they emit the frame and whether only
    // errors are wanted.
    connect(fullLog, &QAction::triggered, this, [this] { Q_EMIT DeviceLogWanted(&fFrame, false); });
    connect(errorsOnly, &QAction::triggered, this,
            [this] { Q_EMIT DeviceLogWanted(&fFrame, true); });
    // Triggering the More action, as by its keys, opens the same menu the button shows.
    connect(more, &QAction::triggered, fPopupButton, &QToolButton::showMenu);
    // activated comes from the operator's choice, not from setCurrentIndex.
    connect(fProjectCombo, &QComboBox::activated, this, &DrivePanel::ChooseProject);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(fDriveLabel);
    top->addStretch();
    top->addWidget(fStateLabel);
    top->addSpacing(8);
    top->addWidget(fTimerLabel);
    texts->addLayout(top);
    texts->addWidget(fInfoLabel);
    auto* row = new QHBoxLayout(this);
    // The top margin leaves kFocusBarHeight plus 2 pixels above the contents.
    row->setContentsMargins(8, kFocusBarHeight + 2, 6, 2);
    // Stretch 1 gives the texts all spare width; the box and buttons keep their own size.
    row->addLayout(texts, 1);
    row->addWidget(fWarningImage);
    row->addWidget(fProjectCombo);
    row->addWidget(fCopyButton);
    row->addWidget(fCancelButton);
    row->addWidget(fExploreButton);
    row->addWidget(fPopupButton);
}

// The button takes its text, icon, hint and enabled state from its default action; look picks text
// only or icon only.
QToolButton* DrivePanel::ActionButton(const QString& name, QAction* action,
                                      Qt::ToolButtonStyle look) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(look);
    return button;
}

void DrivePanel::ShowState() {
    const ShownLook& shown = fFrame.Shown();
    QPalette colours = palette();
    // The body's colour follows the model's panel look, and the text stays black on every colour.
    colours.setColor(QPalette::Window, PanelBackground(shown.panel));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // Only a connectable drive shows its labels enabled and may be explored.
    const bool connectable = fFrame.ConnectState() == csConnectable;
    fStateLabel->setText(fFrame.StateText().word);
    fStateLabel->setToolTip(fFrame.StateText().explanation);
    for (QLabel* label : {fDriveLabel, fInfoLabel, fStateLabel})
        label->setEnabled(connectable);
    fWarningImage->setVisible(!fFrame.Warnings().IsEmpty());
    // A button that goes while it has the focus leaves it to the panel, whose name says
    // what the drive does now (the focus would otherwise jump to the next button).
    const auto focusOnButton = [this] {
        const QWidget* focused = focusWidget();
        return focused && focused->isVisible() &&
               (focused == fCopyButton || focused == fCancelButton);
    };
    // The focus is read before the buttons change, as hiding a focused button moves the focus
    // away.
    const bool buttonHadFocus = focusOnButton();
    fCopyButton->setVisible(fFrame.Copyable());
    // The action is disabled too, since the panel's keys reach it even while its button is hidden.
    fCopyButton->defaultAction()->setEnabled(fFrame.Copyable());
    fCancelButton->setVisible(fFrame.Cancellable());
    fCancelButton->defaultAction()->setEnabled(fFrame.Cancellable());
    // Only a focus that was on Copy or Cancel and is gone from both is taken back by the panel.
    if (buttonHadFocus && !focusOnButton())
        setFocus();
    fExploreButton->defaultAction()->setEnabled(connectable);
    fCloseFolderAction->setVisible(fFrame.DriveIsCloseable());
    fEjectDriveAction->setVisible(fFrame.DriveIsEjectable());
    ShowElapsed();
    FillProjectChoices();
    // The model decides whether the panel is on screen at all.
    setVisible(fFrame.IsShown());
    setAccessibleDescription(fFrame.PanelCaption());
    // Called on every refresh; AnnounceState itself keeps repeats away.
    AnnounceState();
    ShowFacts();
    update();
}

// The open list shows every title whole, however narrow the box. A list that stays as it
// is is not filled again: each refill tells a screen reader of every item anew.
void DrivePanel::FillProjectChoices() {
    // Enabled or not is set each time, even when the list stays.
    fProjectCombo->setEnabled(fFrame.ProjectChoiceEnabled());
    QStringList shown;
    for (int i = 0; i < fProjectCombo->count(); ++i)
        shown << fProjectCombo->itemText(i);
    // The texts and the current index must both match; a model with the same titles but another
    // index refills the box.
    if (shown == fFrame.ProjectChoices() && fProjectCombo->currentIndex() == fFrame.ProjectIndex())
        return;
    // Set while clear, addItems and setCurrentIndex run, so that ChooseProject ignores what they
    // cause.
    fShowingChoices = true;
    fProjectCombo->clear();
    fProjectCombo->addItems(fFrame.ProjectChoices());
    fProjectCombo->setCurrentIndex(fFrame.ProjectIndex());
    fShowingChoices = false;
    int widest = 0;
    for (int i = 0; i < fProjectCombo->count(); ++i)
        widest = std::max(
            widest, fProjectCombo->fontMetrics().horizontalAdvance(fProjectCombo->itemText(i)));
    // With more items than fit (maxVisibleItems, 10 unless changed), the list shows a scroll bar,
    // whose width is added.
    if (fProjectCombo->count() > fProjectCombo->maxVisibleItems())
        widest += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a widest title of 180 pixels and no scroll bar the list is at least 188 wide, while the
    // box stays 140.
    fProjectCombo->view()->setMinimumWidth(widest + kChoiceListMargin);
}

// The More action is left out of the offered actions, as it only opens this menu.
QList<QAction*> DrivePanel::MenuActions() const {
    QList<QAction*> offered = actions();
    offered.removeOne(fPopupButton->defaultAction());
    return offered;
}

// Up and Down in the closed project choice would attach another project in passing; with
// Alt they open the list, as F4 and Space do.
bool DrivePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fProjectCombo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key; any other key, or Up and Down with Alt, reaches the
        // box.
        return (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
               !(key->modifiers() & Qt::AltModifier);
    }
    return QFrame::eventFilter(watched, event);
}

// Texts and names that come from the drive's facts, not its state.
void DrivePanel::ShowFacts() {
    fDriveLabel->setText(fFrame.Drive());
    fInfoLabel->setText(fFrame.GetLabelInfo());
    setToolTip(fFrame.PanelHint());
    setAccessibleName(fFrame.AccessibleName());
}

// A screen reader hears of the states an operator acts on at once, wherever the focus is.
void DrivePanel::AnnounceState() {
    const TDriveState state = fFrame.DriveState();
    // std::exchange stores the new state and returns the old one, so a state is announced once
    // when first reached; a state that is not announced is still recorded.
    if (state != std::exchange(fAnnouncedState, state) && fFrame.StateIsAnnounced())
        Q_EMIT StateAnnounced(fFrame.AccessibleName());
}

void DrivePanel::ShowElapsed() {
    // Zero or less clears the label.
    const int64_t ms = fFrame.ElapsedMs();
    fTimerLabel->setText(ms > 0 ? FormatElapsed(ms, false) : QString());
}

void DrivePanel::ChooseProject(int index) {
    if (!fShowingChoices)
        fFrame.SetProjectIndex(index);
}

// The bar grows from the left edge across the body as the job advances, under the texts.
void DrivePanel::paintEvent(QPaintEvent* event) {
    // The frame draws its background first; the bar goes over it and the focus bar over both.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const ShownLook& shown = fFrame.Shown();
    if (shown.barVisible) {
        const int64_t total = fFrame.ProgressTotalUnits();
        // Progress is held between 0 and the total; a negative total counts as 0.
        const int64_t done = std::clamp<int64_t>(fFrame.Progress(), 0, std::max<int64_t>(total, 0));
        // Multiplying before dividing keeps the precision: a width of 400 with 250 of 1000 done
        // fills 100 pixels.
        const int filled = total > 0 ? int(width() * done / total) : 0;
        // A visible bar is at least one pixel wide, even at no progress.
        painter.fillRect(0, 0, std::max(filled, 1), height(), RgbColour(shown.barRgb));
    }
    PaintFocusBar(painter);
}

// Only a drive that may take a project is carried to a project panel.
QString DrivePanel::DragId() const {
    // Otherwise the id is empty.
    return fFrame.CanAcceptProject() ? fFrame.Drive() : QString();
}

void DrivePanel::dragEnterEvent(QDragEnterEvent* event) {
    // Any other drag is not accepted, so no drop comes of it.
    if (event->mimeData()->hasFormat(QLatin1String(kProjectMimeType)) && fFrame.CanAcceptProject())
        event->acceptProposedAction();
}

void DrivePanel::dropEvent(QDropEvent* event) {
    // toInt gives 0 for an id that is not a number.
    Q_EMIT ProjectDropped(&fFrame, DraggedId(event->mimeData(), kProjectMimeType).toInt());
    event->acceptProposedAction();
}

} // namespace talvo
