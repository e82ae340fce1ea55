#pragma once
// The open projects as the project list keeps them: each one is made, opened and closed
// here and owned here while it is open. Files and folders dropped on the window or named
// on the command line arrive here: a project file is opened (or, open already, flashed);
// anything else becomes a source of the project that collects them, one project for all
// that arrive until a project is made or opened.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace talvo {

class TTalvoProject;

class TProjectList : public QObject {
    Q_OBJECT
public:
    explicit TProjectList(QObject* parent = nullptr);
    ~TProjectList() override;

    // In the order they were opened.
    std::vector<TTalvoProject*> Projects() const;
    // The project's panel name ("ProjectFrame2"), under which languages address it.
    QString PanelName(const TTalvoProject* project) const;
    // A number that names the project while it is open, and is never given again.
    int ProjectId(const TTalvoProject* project) const;
    TTalvoProject* ProjectWithId(int id) const;

    TTalvoProject* CreateProject(const QString& title, const QString& sourceFolder,
                                 const QString& volumeLabel);
    // A project file opens (or flashes when open); other files and folders join a new
    // project. Null for a name that is neither a file nor a folder (a pipe, a device):
    // the operator is told.
    TTalvoProject* OpenProjectFromFile(const QString& name);
    static bool IsProjectFile(const QString& name);
    // A non-template project opened from the file (compared without regard to case).
    TTalvoProject* FindProjectByFileName(const QString& file) const;
    // Whether drives work on a project, which then cannot close; set by the station.
    void SetWorkingTest(std::function<bool(const TTalvoProject*)> test) {
        fWorkingOn = std::move(test);
    }
    // The project's sources are scanned again, unless drives work on it: then the scan
    // waits until they have stopped (a job's own copy of the project would not change,
    // but what the panels show and the next job takes would differ from what runs).
    void UpdateSourceList(TTalvoProject* project);
    void UpdateSourceLists();
    // Scans the projects whose scan waited and whose drives have stopped.
    void RescanWaiting();
    // Saves the project into its file; a template, a project never saved and one whose
    // file cannot be written ask for a file name first. saved tells, once it is known,
    // whether the project is on disk.
    void SaveProject(TTalvoProject* project, std::function<void(bool saved)> saved = {});
    void SaveProjectAs(TTalvoProject* project, std::function<void(bool saved)> saved = {});
    // An unchanged project closes at once (true). A changed one asks whether to save it
    // first, and goes on when the operator answers: Yes saves and closes it, No closes
    // it, Cancel keeps it. Drives that work on a project keep it open (false).
    bool CloseProject(TTalvoProject* project);
    bool AnyModified() const;
    // Asks for each changed project in turn whether to save it, up to the first the
    // operator keeps open; mayClose tells, from the event loop, whether all may close.
    void AskToCloseAll(std::function<void(bool mayClose)> mayClose);

Q_SIGNALS:
    // The open projects (OpenProjects()) tell when one joins or leaves.
    // The operator is shown which project a file opened already is.
    void FlashWanted(TTalvoProject* project);

private:
    TTalvoProject* Keep(std::unique_ptr<TTalvoProject> project);
    bool Working(const TTalvoProject* project) const;
    void Close(TTalvoProject* project);
    // Asks for the projects with these ids, the first one first.
    void AskToClose(std::vector<int> ids, std::function<void(bool mayClose)> mayClose);
    TTalvoProject* CollectSource(const QString& name);

    struct Entry {
        std::unique_ptr<TTalvoProject> project;
        int number;
    };
    std::vector<Entry> fEntries;
    int fMade = 0;
    TTalvoProject* fLastCreated = nullptr;
    std::vector<TTalvoProject*> fWaitingScans;
    std::function<bool(const TTalvoProject*)> fWorkingOn;
};

} // namespace talvo
