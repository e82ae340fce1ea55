#include "gui/DrivePanel.h"

#include "app/ProgramSettings.h"
#include "drivelist/DriveFrame.h"
#include "gui/Colours.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace talvo {

namespace {

constexpr int kFocusBarHeight = 3;
constexpr int kProjectComboWidth = 140;
constexpr int kElapsedTickMs = 200;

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
    : QFrame(parent), fFrame(frame) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    BuildWidgets();
    connect(&frame, &TDriveFrame::StateChanged, this, &DrivePanel::ShowState);
    connect(&frame, &TDriveFrame::FactsChanged, this, &DrivePanel::ShowFacts);
    connect(&frame, &TDriveFrame::WorkingChanged, this, [this](bool working) {
        working ? fElapsedTimer->start() : fElapsedTimer->stop();
        ShowElapsed();
        ShowFacts();
    });
    connect(&frame, &TDriveFrame::ProgressChanged, this, [this] { update(); });
    ShowFacts();
    ShowState();
}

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
    fCopyButton = new QPushButton(tr("Cop&y"), this);
    fCopyButton->setObjectName(QStringLiteral("CopyButton"));
    fCopyButton->setToolTip(tr("Copy files to this drive"));
    fCancelButton = new QPushButton(tr("&Cancel"), this);
    fCancelButton->setObjectName(QStringLiteral("CancelButton"));
    fCancelButton->setToolTip(tr("Stop copying files to this drive"));
    fExploreButton = new QToolButton(this);
    fExploreButton->setObjectName(QStringLiteral("ExploreButton"));
    fExploreButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    fExploreButton->setToolTip(tr("Open in Explorer"));
    fPopupButton = new QToolButton(this);
    fPopupButton->setObjectName(QStringLiteral("PopupButton"));
    fPopupButton->setToolTip(tr("More functions for this drive"));
    fPopupButton->setPopupMode(QToolButton::InstantPopup);
    fPopupButton->setArrowType(Qt::DownArrow);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    fCloseFolderAction = menu->addAction(tr("Close Folder"), this, [this] { fFrame.CloseDrive(); });
    fCloseFolderAction->setObjectName(QStringLiteral("CloseFolderAction"));
    fEjectDriveAction = menu->addAction(tr("Eject Drive"), this, [this] { fFrame.EjectDrive(); });
    fEjectDriveAction->setObjectName(QStringLiteral("EjectDriveAction"));
    menu->addSeparator();
    menu->addAction(tr("Show Full Log"), this, [this] { Q_EMIT DeviceLogWanted(&fFrame, false); })
        ->setObjectName(QStringLiteral("ShowFullLogAction"));
    menu->addAction(tr("Show Errors Only"), this, [this] { Q_EMIT DeviceLogWanted(&fFrame, true); })
        ->setObjectName(QStringLiteral("ShowErrorsOnlyAction"));
    fPopupButton->setMenu(menu);

    fElapsedTimer = new QTimer(this);
    fElapsedTimer->setInterval(kElapsedTickMs);
    connect(fElapsedTimer, &QTimer::timeout, this, &DrivePanel::ShowElapsed);
    connect(fCopyButton, &QPushButton::clicked, this,
            [this] { fFrame.StartCopy(DeleteAnswer::NotAsked); });
    connect(fCancelButton, &QPushButton::clicked, this, [this] { fFrame.StopCopy(); });
    connect(fExploreButton, &QToolButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(fFrame.Drive())); });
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
    row->setContentsMargins(8, kFocusBarHeight + 2, 6, 2);
    row->addLayout(texts, 1);
    row->addWidget(fWarningImage);
    row->addWidget(fProjectCombo);
    row->addWidget(fCopyButton);
    row->addWidget(fCancelButton);
    row->addWidget(fExploreButton);
    row->addWidget(fPopupButton);
}

void DrivePanel::ShowState() {
    const ShownLook& shown = fFrame.Shown();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, PanelBackground(shown.panel));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    const bool connectable = fFrame.ConnectState() == csConnectable;
    fStateLabel->setText(fFrame.StateText().word);
    fStateLabel->setToolTip(fFrame.StateText().explanation);
    for (QLabel* label : {fDriveLabel, fInfoLabel, fStateLabel})
        label->setEnabled(connectable);
    fWarningImage->setVisible(!fFrame.Warnings().IsEmpty());
    fCopyButton->setVisible(fFrame.Copyable());
    fCancelButton->setVisible(fFrame.Cancellable());
    fExploreButton->setEnabled(connectable);
    fCloseFolderAction->setVisible(fFrame.DriveIsCloseable());
    fEjectDriveAction->setVisible(fFrame.DriveIsEjectable());
    if (fFrame.DriveState() == dsNotConnected || fFrame.DriveState() == dsRemoved)
        fTimerLabel->clear();
    fShowingChoices = true;
    fProjectCombo->clear();
    fProjectCombo->addItems(fFrame.ProjectChoices());
    fProjectCombo->setCurrentIndex(fFrame.ProjectIndex());
    fProjectCombo->setEnabled(fFrame.ProjectChoiceEnabled());
    fShowingChoices = false;
    setVisible(fFrame.IsShown());
    setToolTip(fFrame.PanelHint());
    setAccessibleDescription(fFrame.PanelCaption());
    update();
}

void DrivePanel::ShowFacts() {
    fDriveLabel->setText(fFrame.Drive());
    fInfoLabel->setText(fFrame.GetLabelInfo());
    setToolTip(fFrame.PanelHint());
}

void DrivePanel::ShowElapsed() {
    const int64_t ms = fFrame.ElapsedMs();
    fTimerLabel->setText(ms > 0 ? FormatElapsed(ms, false) : QString());
}

void DrivePanel::ChooseProject(int index) {
    if (!fShowingChoices)
        fFrame.SetProjectIndex(index);
}

// The bar grows from the left edge across the body as the job advances, under the texts.
void DrivePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const ShownLook& shown = fFrame.Shown();
    if (shown.barVisible) {
        const int64_t total = fFrame.ProgressTotalUnits();
        const int64_t done = std::clamp<int64_t>(fFrame.Progress(), 0, std::max<int64_t>(total, 0));
        const int filled = total > 0 ? int(width() * done / total) : 0;
        painter.fillRect(0, 0, std::max(filled, 1), height(), RgbColour(shown.barRgb));
    }
    if (hasFocus())
        painter.fillRect(0, 0, width(), kFocusBarHeight, palette().color(QPalette::Highlight));
}

void DrivePanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void DrivePanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

} // namespace talvo
