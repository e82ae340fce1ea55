#pragma once
// One open project on screen: its title, its summary (totals, options, check results) and
// the project's commands on the drives: attach or detach all, copy all, cancel all; save
// and close. A project panel and a drive panel are dragged onto each other to attach the
// project to that drive.
#include "gui/StationPanel.h"

class QLabel;
class QMimeData;
class QToolButton;

namespace talvo {

class TDriveFrame;
class TDriveListFrame;
class TProjectList;
class TTalvoProject;

class ProjectPanel : public StationPanel {
    Q_OBJECT
public:
    QString DragId() const override;
    ProjectPanel(TTalvoProject& project, TProjectList& projects, TDriveListFrame& drives,
                 QWidget* parent = nullptr);

    TTalvoProject& Project() const { return fProject; }
    // Shows the project's title and summary again.
    void ShowProject();
    // What may be done now, by what the drives do with the project.
    void ShowIndicators();
    // The header colour for a moment, twice: the operator sees which project this is.
    void Flash();
    // Opens the project editor on the project.
    void Edit();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QToolButton* ActionButton(QAction* action);
    TDriveFrame* DraggedDrive(const QMimeData* data) const;
    void ShowColour(bool flashed);
    void Act(const char* verb, const std::function<void()>& action);

    TTalvoProject& fProject;
    TProjectList& fProjects;
    TDriveListFrame& fDrives;
    QLabel* fTitle;
    QLabel* fSummary;
    QAction* fEdit;
    QAction* fAttach;
    QAction* fDetach;
    QAction* fCopy;
    QAction* fCancel;
    QAction* fClose;
    QToolButton* fAttachButton;
    QToolButton* fDetachButton;
    QToolButton* fExploreButton;
};

} // namespace talvo
