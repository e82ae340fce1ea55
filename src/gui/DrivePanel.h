#pragma once
// One destination on screen: a view of a drive panel model. The body's colour and the
// progress bar along its left side show the state; labels the drive, its summary, the
// state word and the elapsed time; the project choice, Copy or Cancel, Explore and a menu
// forward the operator's actions to the model.
#include "copy/DriveState.h"
#include "gui/StationPanel.h"

class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace talvo {

class TDriveFrame;

class DrivePanel : public StationPanel {
    Q_OBJECT
public:
    QString DragId() const override;
    // name: the panel's component name ("DriveFrame3"), under which languages address it.
    DrivePanel(TDriveFrame& frame, const QString& name, QWidget* parent = nullptr);

    TDriveFrame& Frame() const { return fFrame; }

Q_SIGNALS:
    // The operator asked for the device log: all of it, or only the lines that failed.
    void DeviceLogWanted(TDriveFrame* frame, bool errorsOnly);
    // A project panel, by its project's id, was dropped on this drive.
    void ProjectDropped(TDriveFrame* frame, int projectId);
    // The drive reached a state the operator acts on; line names the drive and the state.
    void StateAnnounced(const QString& line);

protected:
    QList<QAction*> MenuActions() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildWidgets();
    void ShowState();
    void ShowFacts();
    void AnnounceState();
    void ShowElapsed();
    void ChooseProject(int index);
    void FillProjectChoices();
    QToolButton* ActionButton(const QString& name, QAction* action, Qt::ToolButtonStyle look);

    TDriveFrame& fFrame;
    QLabel* fDriveLabel;
    QLabel* fInfoLabel;
    QLabel* fStateLabel;
    QLabel* fTimerLabel;
    QLabel* fWarningImage;
    QComboBox* fProjectCombo;
    QToolButton* fCopyButton;
    QToolButton* fCancelButton;
    QToolButton* fExploreButton;
    QToolButton* fPopupButton;
    QAction* fCloseFolderAction;
    QAction* fEjectDriveAction;
    QTimer* fElapsedTimer;
    bool fShowingChoices = false;
    TDriveState fAnnouncedState = dsUnknown;
};

} // namespace talvo
