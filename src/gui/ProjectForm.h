#pragma once
// The project editor: a dialog over a working copy of one project. Every change the
// operator makes goes into the copy, which is scanned, laid out and checked again at once,
// so the totals, the player's check results, the change report and the detail list always
// show what the project would be. OK writes the controls into the real project; Cancel
// leaves it as it was, but for the folder the browser was on.
#include <QDialog>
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

    // Attaches the project and shows it in the controls.
    void SetProject(TTalvoProject* project);
    TTalvoProject& TempProject() const { return *fTempProject; }
    // The enabling rules, the profile's options after a player or structure change, and
    // the update of the working copy. showErrors: the check results come as a dialog too.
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
    void LoadProjectControls(const TTalvoProject& project);
    void StoreProjectControls(TTalvoProject& project, bool recalculateSpeech);
    void LoadProjectFileTotals(TTalvoProject& project, bool showErrors);
    void UpdateSourceList(TTalvoProject& project);
    void UpdateSourceInfoProgress(const TTalvoProject& project);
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
    std::unique_ptr<TTalvoProject> fTempProject;
    int fControlsAreLoading = 0;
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
