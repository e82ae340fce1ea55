#pragma once
// One open project on screen: its title, its summary (totals, options, check results) and
// the project's commands on the drives: attach or detach all, copy all, cancel all; save
// and close. A project panel is dragged onto a drive panel to attach the project there.
#include <QFrame>

class QLabel;
class QToolButton;

namespace talvo {

class TDriveListFrame;
class TProjectList;
class TTalvoProject;

// The drag that carries a project from its panel: its panel name.
inline constexpr char kProjectMimeType[] = "application/x-talvocopy-project";

class ProjectPanel : public QFrame {
    Q_OBJECT
public:
    ProjectPanel(TTalvoProject& project, TProjectList& projects, TDriveListFrame& drives,
                 QWidget* parent = nullptr);

    TTalvoProject& Project() const { return fProject; }
    // Shows the project's title and summary again.
    void ShowProject();
    // What may be done now, by what the drives do with the project.
    void ShowIndicators();
    // The header colour for a moment, twice: the operator sees which project this is.
    void Flash();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QToolButton* ActionButton(QAction* action);
    void Act(const char* verb, const std::function<void()>& action);

    TTalvoProject& fProject;
    TProjectList& fProjects;
    TDriveListFrame& fDrives;
    QLabel* fTitle;
    QLabel* fSummary;
    QAction* fAttach;
    QAction* fDetach;
    QAction* fCopy;
    QAction* fCancel;
    QAction* fClose;
    QToolButton* fAttachButton;
    QToolButton* fDetachButton;
    QPoint fPressedAt;
};

} // namespace talvo
