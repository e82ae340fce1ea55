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
    // The project may ask to be saved first: false when it stays open (or drives work on it).
    bool CloseProject(TTalvoProject* project);
    // Every project agrees to close, asked in order up to the first that refuses.
    bool OkToClose() const;

Q_SIGNALS:
    // A project joined the list; one is about to leave it and be freed.
    void ProjectOpened(TTalvoProject* project);
    void ProjectClosing(TTalvoProject* project);
    // The operator is shown which project a file opened already is.
    void FlashWanted(TTalvoProject* project);

private:
    TTalvoProject* Keep(std::unique_ptr<TTalvoProject> project);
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
