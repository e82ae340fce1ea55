#pragma once
// The drive list: one panel per removable drive and per destination folder, made at start,
// on refresh and when volumes arrive, dropped when they leave; actions on many panels at
// once; the summary of their states and their summed progress. A model without widgets.
#include "drivelist/DriveListModel.h"
#include "drivelist/DriveOrderModel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

namespace talvo {

class TDriveListFrame : public QObject {
    Q_OBJECT
public:
    explicit TDriveListFrame(StationContext station = {}, QObject* parent = nullptr);
    ~TDriveListFrame() override;

    // The panels in the order they are shown: by drive path, or by state group first.
    std::vector<TDriveFrame*> Frames() const;
    TDriveFrame* FindFrame(const QString& drive) const;
    // The panels as rows, in the order they are shown.
    DriveOrderModel& ShownOrder() { return fOrder; }

    void InitialiseFrames();
    // The operator's Refresh and Add Folder; folders also become the next start folder.
    void Refresh();
    void AddFolderToDrivesList(const QStringList& folders);
    void InitialiseFrame(const QString& drive, int projectIndex);
    void AddFrame(const QString& drive, int projectIndex);
    void AddFrames(const QStringList& paths, int projectIndex);
    void RemoveFrame(const QString& drive, bool forced);
    // Volumes that arrived or left, by mount root.
    void InitFrames(const QStringList& roots);
    void RemoveFrames(const QStringList& roots);

    // Only removable volumes mounted below this folder get panels by themselves; empty: all.
    void SetVolumeFolder(const QString& folder) { fVolumeFolder = folder; }

    // The drives the operator disabled, present or away, each followed by "|". Setting
    // it disables those drives' panels now and whenever they are made again.
    QString DisabledDrives() const;
    void SetDisabledDrives(const QString& drives);
    bool SortByState() const { return fOrder.ByState(); }
    void SetSortByState(bool value);

    void AttachAllDrives(TTalvoProject* project);
    void CopyAllDrives(TTalvoProject* project);
    void CancelAllDrives(TTalvoProject* project);
    void DisconnectFromProject(TTalvoProject* project);
    void DetachAllDrives();
    void CloseAllDrives();
    void EjectAllDrives();
    void AutoAllDrives(TTalvoProject* project);
    // The operator changed the project's settings: its drives are checked against what it
    // is now.
    void ProjectEdited(TTalvoProject* project);
    void UpdateAllDriveTypes();
    void UpdateAllDriveStates();
    // Every panel's project choice follows the open projects (done by itself when a project
    // is opened, changed or closed).
    void UpdateProjectLists();
    void ShutDownAllThreads();
    // Stops every job; AllJobsStopped follows once their workers have ended and their
    // panels have written the device logs, or after limitMs: a worker that goes on after
    // the program may still be writing.
    void StopAllJobs(int limitMs);

    // A null project means any panel.
    bool AnyFramesConnectable() const;
    bool AnyFramesDetachable(const TTalvoProject* project) const;
    bool AnyFramesConnected(const TTalvoProject* project) const;
    bool AnyFramesCopyable(const TTalvoProject* project) const;
    bool AnyFramesCopying(const TTalvoProject* project) const;
    bool AnyFramesExecuting(const TTalvoProject* project) const;
    // Some panel (of the project, when one is given) has a worker, also one whose first
    // state report is still on the way.
    bool AnyFramesWorking(const TTalvoProject* project = nullptr) const;
    // The operator has been asked whether copies may delete, by the list or a panel.
    bool AwaitsAnswer() const;
    int FolderDriveCount() const;
    int DiskDriveCount() const;
    int CloseableDriveCount() const;
    int EjectableDriveCount() const;
    // The list's heading, with the numbers of drives and folders when there are any.
    QString Caption() const;

    // "2 Complete, 1 Copying"; failed states bold and red in HTML.
    QString DriveStateSummary(bool asHtml) const;
    int64_t ProgressCount() const;
    int64_t ProgressTotal() const;

Q_SIGNALS:
    // The caption, the state summary or the counts changed.
    void FramesChanged();
    void AllJobsStopped();
    // The summed progress changed.
    void ProgressChanged(int64_t count, int64_t total);
    // A panel was made a master: a project of its drive's content is wanted.
    void MasterProjectWanted(const QString& title, const QString& sourceFolder,
                             const QString& volumeLabel);

private:
    bool RefusedAsCritical(TTalvoProject* project);
    void NoteConnectChoice(const TDriveFrame& frame);
    TDriveFrame* CreateFrame(const QString& drive, int projectIndex);
    bool TakesVolume(const QString& root) const;
    void TakeUpReturnedDrive(const QString& root);
    void DropFrame(TDriveFrame* frame);
    void StartCopies(const TTalvoProject* project, DeleteAnswer deletes);
    void CheckJobsStopped();
    template <typename Test> bool AnyFrame(const TTalvoProject* project, Test test) const;
    template <typename Test> int CountVisible(Test test) const;

    StationContext fStation;
    DriveListModel fModel;
    DriveOrderModel fOrder{fModel};
    QElapsedTimer fStopping;
    int fStopLimitMs = 0;
    bool fWorkersLetGo = false;
    bool fAwaitingAnswer = false;
    QString fVolumeFolder;
    QSet<QString> fDisabledDrives; // with a trailing "/"
};

} // namespace talvo
