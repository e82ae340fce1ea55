#pragma once
// The station's main window: the mode buttons, Settings and Help above; the open projects
// on the left, the drive list on the right; the log area below, shown on demand. It shows
// the station's models and forwards the operator's actions to them.
#include "app/OperatingMode.h"

#include <QMainWindow>

class QAction;
class QActionGroup;
class QSplitter;

namespace talvo {

class DriveListView;
class ProjectListView;
class TProjectList;
class LogArea;
class TDriveFrame;
class TStation;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(TStation& station, TProjectList& projects, QWidget* parent = nullptr);
    ~MainWindow() override;

    DriveListView& DriveList() const { return *fDriveListView; }
    ProjectListView& ProjectList() const { return *fProjectListView; }
    LogArea& Log() const { return *fLogArea; }
    // null: the program log.
    void ShowDeviceLog(TDriveFrame* frame, bool errorsOnly);
    void HideDeviceLog();
    void ShowMode();
    // The window and its computed texts in the language just loaded.
    void UpdateLanguage();
    // A stop signal (logout, shutdown): the drives stop as when the window is closed with
    // drives at work, without asking anything, and the program ends.
    void StopForSignal(int signalNumber);
    // A question of closing the window is open.
    bool AwaitsAnswer() const { return fAsking; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenuPanel(QWidget* panel);
    QAction* MakeModeAction(const QString& name, const QString& text, const QString& hint,
                            const QKeySequence& shortcut, TOperatingMode mode);
    void ChooseMode(TOperatingMode mode);
    void ChangeSettings();

    void AttachDropped(TDriveFrame* frame, int projectId);
    void RestoreGeometry();
    void StoreGeometry();
    void ListsSplitterMoved();
    void LogSplitterMoved();
    void StopDrivesThen(const std::function<void()>& next);

    TStation& fStation;
    TProjectList& fProjects;
    QWidget* fMenuPanel;
    ProjectListView* fProjectListView;
    DriveListView* fDriveListView;
    LogArea* fLogArea;
    QSplitter* fListsSplitter;
    QSplitter* fLogSplitter;
    QActionGroup* fModes;
    bool fRestored = false;
    bool fStopping = false; // the drives are being stopped for the window to close
    bool fStopped = false;
    bool fAsking = false;           // a question of closing is open
    bool fProjectsMayClose = false; // the operator has answered for the changed projects
    int fLogHeight;
};

} // namespace talvo
