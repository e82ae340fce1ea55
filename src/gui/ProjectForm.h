#pragma once
// The project editor: a dialog over an editing session of one project (EditingSession).
// Every change the operator makes goes into the session's working copy, which is scanned,
// laid out and checked again off the event loop; when the newest scan ends, the totals,
// the player's check results, the change report and the detail list show what the project
// would be. OK gives the project the working copy's settings; Cancel leaves it as it was,
// but for the folder the browser was on.
#include <QDialog>
#include <QElapsedTimer>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextBrowser;

namespace talvo {

class AnnouncementsTab;
class CopyCheckTab;
class DetailTab;
class EditingSession;
class FilesTab;
class NotesTab;
class OutputOptionsTab;
class SpeechTab;
class TargetDeviceTab;
class TTalvoProject;

class TProjectForm : public QDialog {
    Q_OBJECT
public:
    explicit TProjectForm(QWidget* parent = nullptr);
    ~TProjectForm() override;

    // Opens an editing session of the project and shows it in the controls.
    void SetProject(TTalvoProject* project);
    EditingSession& Session() const { return *fSession; }
    // The enabling rules, the profile's options after a player or structure change, and
    // the update of the working copy. showErrors: the check results of the scan this asks
    // for come as a dialog too.
    void UpdateProjectControls(bool playerChanged, bool structChanged, bool showErrors);
    // Files and folders the operator added together (dropped, or picked in the browser).
    void AddPaths(const QStringList& paths);

protected:
    void done(int result) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWidgets();
    void ConnectUpdates();
    void ConnectSession();
    void TargetChanged(bool playerChanged);
    void LoadProjectControls(const TTalvoProject& project);
    void StoreProjectControls(TTalvoProject& project, bool recalculateSpeech);
    void ScanWorkingCopy(bool recalculateSpeech);
    void ShowScanProgress(int percent);
    void ShowScanResults();
    void ShowSourceInfo(const TTalvoProject& project);
    void UpdatePlayerChangeReport(const TTalvoProject& project);
    void LoadProfileOptions(const QString& enabledOptions);
    void ShowTabMarks();
    void ShowVolumeLabelHint();
    void ShowCaption(const TTalvoProject& project);
    struct SplitterRule {
        QSplitter* splitter;
        int part; // the part whose length is kept
        const char* key;
        int fallback;
        int low, high, denominator;
    };
    std::vector<SplitterRule> SplitterRules() const;
    void ClampSplitters();
    void RestoreGeometry();
    void SaveGeometry();

    TTalvoProject* fProject = nullptr;
    std::unique_ptr<EditingSession> fSession;
    int fControlsAreLoading = 0;
    // What waits for the newest scan: the check results as a dialog, the printed project.
    bool fShowErrors = false;
    bool fPrintWaits = false;
    QElapsedTimer fScanTime;
    QLineEdit* fTitle;
    QTextBrowser* fSourceInfo;
    QTabWidget* fTabs;
    FilesTab* fFilesTab;
    TargetDeviceTab* fTargetTab;
    AnnouncementsTab* fAnnouncementsTab;
    SpeechTab* fSpeechTab;
    OutputOptionsTab* fOutputTab;
    QTextBrowser* fChangeReport;
    DetailTab* fDetailTab;
    CopyCheckTab* fCopyTab;
    NotesTab* fNotesTab;
    QPushButton* fPrintButton;
};

// Opens the editor on the project; true when the operator left it with OK.
bool EditProject(TTalvoProject& project, QWidget* parent);

} // namespace talvo
