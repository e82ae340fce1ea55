#pragma once
// The station's main window: the mode buttons, Settings and Help above; the open projects
// on the left, the drive list on the right; the log area below, shown on demand. It shows
// the station's models and forwards the operator's actions to them.
#include "app/OperatingMode.h"

#include <QMainWindow>

class QAction;
class QActionGroup;
class QSplitter;
class QListWidget;

namespace talvo {

class DriveListView;
class LogArea;
class TDriveFrame;
class TStation;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(TStation& station, QWidget* parent = nullptr);
    ~MainWindow() override;

    DriveListView& DriveList() const { return *fDriveListView; }
    LogArea& Log() const { return *fLogArea; }
    // null: the program log.
    void ShowDeviceLog(TDriveFrame* frame, bool errorsOnly);
    void HideDeviceLog();
    void ShowMode();
    // The window and its computed texts in the language just loaded.
    void UpdateLanguage();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenuPanel(QWidget* panel);
    QAction* MakeModeAction(const QString& name, const QString& text, const QString& hint,
                            const QKeySequence& shortcut, TOperatingMode mode);
    void ChooseMode(TOperatingMode mode);
    void ShowProjects();
    void ChangeSettings();

    TStation& fStation;
    QWidget* fMenuPanel;
    QListWidget* fProjectList;
    DriveListView* fDriveListView;
    LogArea* fLogArea;
    QSplitter* fListsSplitter;
    QSplitter* fLogSplitter;
    QActionGroup* fModes;
};

} // namespace talvo
