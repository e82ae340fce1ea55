#pragma once
// One destination of the drive list: the drive's facts, its state and warnings, the
// project attached to it, the job that runs on it and its device log. A model without
// widgets: the desktop program shows it, the station drives it, and tests run it.
#include "copy/DriveFrameLink.h"
#include "copy/DriveState.h"
#include "copy/DriveStateText.h"
#include "drivelist/DeleteQuestion.h"
#include "drivelist/DriveChangeWatch.h"
#include "drivelist/DriveStateLook.h"
#include "drivelist/InfoRows.h"
#include "drivelist/ProjectChoice.h"
#include "drivelist/StationContext.h"
#include "drives/DriveKind.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <memory>

namespace talvo {

class TTalvoProject;

class TDriveFrame : public QObject, public TDriveFrameLink {
    Q_OBJECT
public:
    TDriveFrame(const QString& drive, bool connectable, StationContext station = {},
                QObject* parent = nullptr);
    ~TDriveFrame() override;

    // Facts
    const QString& Drive() const { return fDrive; }
    void SetDrive(const QString& drive);
    void DriveMoved(const QString& root) override;
    QString DriveRoot() const;
    TDriveKind DriveType() const { return fDriveType; }
    const QString& MountPoint() const { return fMountPoint; }
    const QString& FileSystem() const { return fFacts.fileSystem; }
    const QString& VolumeLabel() const { return fFacts.label; }
    const QString& Serial() const { return fFacts.serial; }
    const QString& UsbModel() const { return fFacts.usbModel; }
    const QString& UsbSerial() const { return fFacts.usbSerial; }
    uint32_t ClusterSize() const { return fFacts.clusterSize; }
    int64_t DriveUsed() const { return fFacts.used; }
    // What the files found on the destination take on it, after the last job.
    int64_t DriveUsedOnDisk() const { return fDriveUsedOnDisk; }
    int32_t DriveFileCount() const { return fDriveFileCount; }

    // State
    TDriveState DriveState() const { return fDriveState; }
    TDriveStates ExecStates() const { return fExecStates; }
    TDriveWarnings Warnings() const { return fDriveWarnings; }
    TConnectState ConnectState() const { return fConnectState; }
    void SetConnectState(TConnectState state);
    TTalvoProject* Project() const { return fProject; }
    void SetProject(TTalvoProject* project);
    // The project choice: 0 disabled, 1 no project, 2 master, 3 and up the titles of the
    // open projects without a critical error, in their order (none for a master).
    const QStringList& ProjectChoices() const { return fChoice.Rows(); }
    int ProjectIndex() const { return fChoice.Index(); }
    QString ProjectChoiceText() const { return fChoice.Text(); }
    bool ProjectChoiceEnabled() const;
    // What the user chose; the master entry asks for a project made from the drive.
    void SetProjectIndex(int index);
    void UpdateProjectCombo();
    // A project that a scan found critical leaves an idle panel at once (a job keeps its
    // own copy of the project, and the panel lets it go when the job has ended).
    void LetGoOfCriticalProject();
    // The destination holds files or folders that a copy may delete first.
    bool HoldsFiles() const;
    const DriveStateText& StateText() const { return fStateText; }
    const QString& StateLabelEnglish() const { return fStateLabelEnglish; }
    const QString& StateHintEnglish() const { return fStateHintEnglish; }
    const DriveStateLook& Look() const { return fLook; }
    // The panel's colour and progress bar as they are to be painted now.
    const ShownLook& Shown() const { return fShownLook; }
    bool IsShown() const { return fShown; }
    int64_t Progress() const { return fProgressCount; }
    int64_t ProgressTotalUnits() const { return fProgressTotal; }
    const QStringList& DeviceLog() const { return fDeviceLog; }
    // How long the running job has taken so far, or the last job took.
    int64_t ElapsedMs() const;

    // Tests
    bool Executing() const;
    bool Startable() const;
    bool Copyable() const;
    bool Cancellable() const;
    bool Connectable() const;
    bool CanAcceptProject() const;
    // A project dragged onto the drive's panel, or the drive onto the project's: a project
    // with a critical error is not copied anywhere.
    bool AcceptsDroppedProject(const TTalvoProject* project) const;
    bool DriveIsFolder() const;
    bool DriveIsDisk() const;
    bool DriveIsCloseable() const;
    bool DriveIsEjectable() const;
    bool DriveIsFailedOrRemoved() const;
    // A worker runs a job for the panel (its first state report may still be on the way).
    // Or its results are still being written down.
    bool HasWorker() const { return fThread != nullptr || fFinishingJob; }
    // The operator has been asked whether the copy may delete what the drive holds.
    bool AwaitsAnswer() const { return fAwaitingAnswer; }

    // Operations
    void UpdateDriveType();
    bool CheckDriveSize();
    // False, and the drive's facts cleared, when it is gone.
    bool CheckDriveOnline();
    void ClearDriveInfo(TDriveState state);
    void UpdateDriveState();
    void ExecuteCopyCommands();
    void VerifyDriveState();
    void ExecuteModeCommands();
    // What a panel does by itself when made or refreshed and when the mode changes.
    void ExecuteAutoCommands();
    // preconfirmed: -1 ask when needed, 6 yes, 7 no.
    void StartCopy(DeleteAnswer preconfirmed);
    void StopCopy();
    void ShutDownThread();
    QString GetWarningText(TDriveWarnings warnings, bool fallbackLanguage) const;
    // What is known of the drive and what its files take: nothing without a drive; no
    // usage while a job runs (GetUsageInfo says the drive is busy then).
    QList<InfoRow> DriveInfoRows(bool details, bool fallbackLanguage) const;
    QList<InfoRow> UsageInfoRows(bool details, bool fallbackLanguage) const;
    QString GetDriveInfo(bool details, bool fallbackLanguage) const;
    QString GetUsageInfo(bool details, bool fallbackLanguage) const;
    // "[label] 12 files in 3 folders, ..." for the panel's one-line summary.
    QString GetLabelInfo() const;
    QString GetStateInfo(bool fallbackLanguage) const;
    // The panel's hint: state, drive and usage, with every detail.
    QString PanelHint() const;
    // The same without details, read out by screen readers as the panel's own text; each
    // line ends in ";" so that they pause between lines.
    QString PanelCaption() const;
    // What a screen reader calls the panel: "Drive /media/x/ [LABEL]: Complete".
    QString AccessibleName() const;
    // A state the operator must hear of even while working elsewhere (the end of a job, a drive
    // that cannot take its project).
    bool StateIsAnnounced() const;
    // After a job the drive is watched, from this long after its end, so that a drive
    // changed by hand is verified again.
    void SetRecheckDelay(int milliseconds) { fChangeWatch.SetStartDelay(milliseconds); }
    bool IsWatchingForChanges() const { return fChangeWatch.IsWatching(); }
    // Tells whether another panel of a project is copying; set by the drive list.
    void SetCopyingElsewhere(std::function<bool(const TTalvoProject*)> test) {
        fCopyingElsewhere = std::move(test);
    }
    void CloseDrive();
    // The panel asks for its close when the drive has been ejected, or has failed to be.
    void EjectDrive();
    bool Ejecting() const { return fEjecting; }
    // The drive is not what the project's player expects: its USB model does not match
    // the profile's pattern, or its size is none of the profile's sizes.
    bool USBModelMismatch() const;
    bool USBSizeMismatch() const;
    // The device log starts again with its header and the drive's details.
    void ReplaceLogMessage();

    // TDriveFrameLink
    QObject* Context() override { return this; }
    void SetDriveState(TDriveState state) override;
    void AddDriveWarning(TDriveWarning warning) override;
    void UpdateProgress(int64_t progressCount, int64_t progressTotal) override;
    void AddLogMessage(const QString& text) override;
    void AppendLogMessage(const QString& text) override;
    void AddMainLogMessage(const QString& text) override;
    void DriveLooked(const std::optional<DriveFacts>& facts) override;
    int64_t DriveSize() const override { return fFacts.size; }
    int64_t ProjectSizeOnDisk() const override { return fProjectSizeOnDisk; }
    void ThreadDone(TDriveCopyThread& worker) override;

    // The list has let the panel go: it starts nothing more, and a question it is waiting
    // for counts as cancelled.
    void Retire();
    bool Retired() const { return fRetired; }

Q_SIGNALS:
    // State, its texts and look, warnings, connection and project choice.
    void StateChanged();
    void ProgressChanged(int64_t count, int64_t total);
    // The device log: a line added, text added to the last line, or the log begun again.
    void LogLineAdded(const QString& line);
    void LogLineExtended(const QString& text);
    void LogRestarted();
    // What is known of the drive: file system, label, size and usage.
    void FactsChanged();
    // A worker started or ended a job for the panel.
    void WorkingChanged(bool working);
    // A job ended and its results are in.
    void JobFinished();
    // The drive was made a master: a project of its content is wanted.
    void MasterProjectWanted(const QString& title, const QString& sourceFolder,
                             const QString& volumeLabel);
    // The operator chose in the project choice (disabled, no project, master or a project).
    void ConnectChoiceMade();
    // A copy ended complete and the project asks for the drive to go: a folder's panel
    // closes, a removable drive is ejected first.
    void CloseRequested();

private:
    void ChooseProject(int index);
    void ExecuteCommands(TDriveStates commands);
    bool RefuseCriticalProject(const TDriveStates& commands);
    void LogRefusal(const TTalvoProject& project);
    bool RunFastCopy(TTalvoProject* project);
    // Deletes need the operator's answer, unless already given or not asked for.
    DeleteAnswer DeletesFor(const TDriveStates& commands) const;
    void AskBeforeDeleting(const TDriveStates& commands);
    void StartJob(TDriveStates commands, DeleteAnswer deletes);
    void AddCopyLogEntries();
    void LogStateChange(TDriveState requested);
    void ApplyProgressRule(ProgressRule rule);
    void RefreshConnection();
    void StoreLogs(bool toDrive, bool online, const std::function<void()>& then);
    void FinishJob(bool wasCopy);
    void LogDriveSummary();
    void LeaveAfterCopy();
    void StartChangeWatch();
    void RecheckChangedDrive();
    DriveStateContext StateContext() const;
    DriveLook HowToLook() const;
    void RefreshFactsLater();
    bool TakeFacts(const std::optional<DriveFacts>& facts);
    bool TakeLook(const std::optional<DriveFacts>& facts);
    QString DetailsText(bool details) const;
    QString ElapsedText() const;

    StationContext fStation;
    QString fDrive;
    bool fRetired = false;
    TDriveKind fDriveType = DRIVE_UNKNOWN;
    QString fMountPoint;
    QString fUNCPath;
    DriveFacts fFacts;
    int64_t fDriveUsedOnDisk = 0;
    int64_t fDriveToBeKept = 0;
    int64_t fDriveToBeKeptOnDisk = 0;
    int32_t fDriveDirCount = 0;
    int32_t fDriveFileCount = 0;
    TDriveState fDriveState = dsUnknown;
    TDriveWarnings fDriveWarnings;
    TConnectState fConnectState = csDisabled;
    TDriveStates fExecStates;
    TTalvoProject* fProject = nullptr;
    ProjectChoice fChoice{fStation.projects};
    int64_t fProjectSizeOnDisk = 0;
    TDriveCopyThread* fThread = nullptr;
    bool fFinishingJob = false;
    QDateTime fStartTime;
    int64_t fLastJobMs = 0;
    bool fCopyTimerRunning = false;
    // A project was attached while the last job was being stopped.
    bool fModeCommandsPending = false;
    DeleteAnswer fConfirmedDeletes = DeleteAnswer::NotAsked;
    bool fAwaitingAnswer = false;
    bool fEjecting = false;
    DriveStateText fStateText;
    QString fStateLabelEnglish;
    QString fStateHintEnglish;
    DriveStateLook fLook;
    ShownLook fShownLook;
    bool fShown = true;
    int64_t fProgressCount = 0;
    int64_t fProgressTotal = 0;
    QStringList fDeviceLog;
    DriveChangeWatch fChangeWatch;
    // Counts the looks taken at the drive, so that an older one arriving late is dropped.
    int fLooks = 0;
    std::function<bool(const TTalvoProject*)> fCopyingElsewhere;
};

} // namespace talvo
