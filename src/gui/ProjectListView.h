#pragma once
// The open projects on screen: the list's caption, New Project and Open Project, and one
// project panel per open project, in the order they were opened.
#include <QFrame>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;

namespace talvo {

class PanelColumn;
class ProjectPanel;
class TDriveListFrame;
class TProjectList;
class TTalvoProject;

class ProjectListView : public QFrame {
    Q_OBJECT
public:
    ProjectListView(TProjectList& projects, TDriveListFrame& drives, QWidget* parent = nullptr);

    ProjectPanel* PanelOf(const TTalvoProject* project) const;
    // New and Open are for Standard mode only.
    void EnableProjectActions(bool enabled);
    void SetColours(const QColor& header, const QColor& background);
    void UpdateLanguage();

private:
    QWidget* MakePanel(const QModelIndex& row);
    std::vector<ProjectPanel*> Panels() const;
    void ShowCaption();
    void OpenProject();
    void OpenProjectIn(const QString& folder);
    void EditNewProject(TTalvoProject* project);
    void NewProject();
    void FillNewProjectMenu();

    TProjectList& fProjects;
    TDriveListFrame& fDrives;
    QWidget* fHeader;
    QLabel* fCaption;
    PanelColumn* fColumn;
    QAction* fNewProject;
    QAction* fOpenProject;
    QMenu* fNewProjectMenu;
};

} // namespace talvo
