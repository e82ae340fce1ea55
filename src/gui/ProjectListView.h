#pragma once
// The open projects on screen: the list's caption, New Project and Open Project, and one
// project panel per open project, in the order they were opened.
#include <QFrame>
#include <QHash>

class QAction;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace talvo {

class ProjectPanel;
class TDriveListFrame;
class TProjectList;
class TTalvoProject;

class ProjectListView : public QFrame {
    Q_OBJECT
public:
    ProjectListView(TProjectList& projects, TDriveListFrame& drives, QWidget* parent = nullptr);

    ProjectPanel* PanelOf(const TTalvoProject* project) const { return fPanels.value(project); }
    // New and Open are for Standard mode only.
    void EnableProjectActions(bool enabled);
    void SetColours(const QColor& header, const QColor& background);
    void UpdateLanguage();

private:
    void AddPanel(TTalvoProject* project);
    void RemovePanel(TTalvoProject* project);
    void ShowCaption();
    void OpenProject();
    void OpenProjectIn(const QString& folder);
    void EditNewProject(TTalvoProject* project);
    void NewProject();
    void FillNewProjectMenu();

    TProjectList& fProjects;
    TDriveListFrame& fDrives;
    QHash<const TTalvoProject*, ProjectPanel*> fPanels;
    QWidget* fHeader;
    QLabel* fCaption;
    QVBoxLayout* fPanelLayout;
    QWidget* fPanelArea;
    QAction* fNewProject;
    QAction* fOpenProject;
    QMenu* fNewProjectMenu;
};

} // namespace talvo
