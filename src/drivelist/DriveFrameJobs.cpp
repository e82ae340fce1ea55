#include "drivelist/DriveFrame.h"

#include "app/NotificationSound.h"
#include "app/ProgramLog.h"
#include "copy/DriveCommands.h"
#include "copy/DriveCopyThread.h"
#include "drivelist/CriticalRefusal.h"
#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/SizeFormat.h"

#include <utility>

// A drive panel's jobs: which commands a job runs and when, the operator's answer before
// it deletes, its start, its stop and its end.
namespace talvo {

namespace {

constexpr uint64_t kLargestFastCopyDrive = uint64_t{128} << 30;
// Sticks plugged within this time of each other share one reading of the source.
constexpr std::chrono::milliseconds kFastCopyArrivalGather{5000};

// Fast Copy takes drives of about the reference's size only: a quarter to four times it.
bool OutOfFastCopyRange(uint64_t size, uint64_t reference) {
    return size < reference * 125 / 512 || size > reference * 512 / 125 ||
           size > kLargestFastCopyDrive;
}

// In Fast Copy mode sticks start as they are plugged in, one after another: the source
// reading waits a moment for those that follow.
SourcePassOptions SourcePassOptionsFor(const StationContext& station) {
    SourcePassOptions options;
    options.windowBytes = int64_t(station.settings.SourceReadWindowMB) << 20;
    if (station.mode.Current() == omFastCopy)
        options.gather = kFastCopyArrivalGather;
    return options;
}

} // namespace

void TDriveFrame::ExecuteCopyCommands() {
    if (!fProject)
        return;
    const CopyCommands job = CopyCommandsFor(*fProject, fDrive, fDriveType, !fMountPoint.isEmpty());
    if (!job.note.isEmpty())
        AddLogMessage(job.note);
    ExecuteCommands(job.commands);
}

void TDriveFrame::VerifyDriveState() {
    ExecuteCommands(VerifyCommandsFor(fProject));
}

void TDriveFrame::ExecuteModeCommands() {
    if (Executing() || !CheckDriveOnline())
        return;
    if (fStation.mode.Current() == omFastCopy)
        ExecuteCopyCommands();
    else
        VerifyDriveState();
}

void TDriveFrame::ExecuteAutoCommands() {
    if (!CheckDriveOnline()) {
        fConnectState = csDisabled;
        UpdateDriveState();
        return;
    }
    if (!Startable())
        return;
    // The log starts afresh before the job, so the job's own entries stay in it.
    ReplaceLogMessage();
    const QList<TTalvoProject*>& open = fStation.projects.Projects();
    const bool takesTheProject = fConnectState == csConnectable && open.size() == 1 &&
                                 fDriveState != dsRemoved && fDriveState != dsLost;
    if (takesTheProject && fStation.mode.Current() == omFastCopy && RunFastCopy(open.first()))
        return;
    if (takesTheProject && fStation.mode.Current() == omFastVerify) {
        if (fProject == open.first())
            VerifyDriveState();
        else
            SetProject(open.first());
        return;
    }
    VerifyDriveState();
}

// False when the drive is out of the reference's range: Standard mode is back then.
bool TDriveFrame::RunFastCopy(TTalvoProject* project) {
    const uint64_t size = uint64_t(fFacts.size);
    if (fStation.mode.ReferenceSize() == 0) {
        fStation.mode.SetReferenceSize(size);
        AddMainLogMessage(QStringLiteral("Drive %1 set Fast Copy Mode reference disk size: %2")
                              .arg(fDrive, FormatSize(fFacts.size)));
    }
    if (OutOfFastCopyRange(size, fStation.mode.ReferenceSize())) {
        fStation.mode.ReturnToStandard();
        AddMainLogMessage(
            QStringLiteral("Drive %1 terminated Fast Copy Mode due to size out of range: %2")
                .arg(fDrive, FormatSize(fFacts.size)));
        return false;
    }
    if (fProject == project)
        ExecuteCopyCommands();
    else
        SetProject(project);
    return true;
}

void TDriveFrame::StartCopy(DeleteAnswer preconfirmed) {
    if (HasWorker() || fAwaitingAnswer)
        return;
    fConfirmedDeletes = preconfirmed;
    ExecuteCopyCommands();
    fConfirmedDeletes = DeleteAnswer::NotAsked;
}

// Whether the destination holds anything is read from its entries: a freshly formatted
// volume already reports some used bytes for its own tables.
DeleteAnswer TDriveFrame::DeletesFor(const TDriveStates& commands) const {
    if (fConfirmedDeletes != DeleteAnswer::NotAsked)
        return fConfirmedDeletes;
    const bool asks = fProject && commands.Contains(dsCopying) &&
                      fProject->FInitializeDrive != DriveInitialization::Keep && HoldsFiles() &&
                      fStation.mode.Current() != omFastCopy;
    return asks ? DeleteAnswer::NotAsked : DeleteAnswer::Delete;
}

// The job starts when the answer comes, if the panel still stands for the same drive and
// project: meanwhile the panel may have been let go, its drive pulled or its project
// changed.
void TDriveFrame::AskBeforeDeleting(const TDriveStates& commands) {
    fAwaitingAnswer = true;
    const TTalvoProject* asked = fProject;
    const Question question =
        DeleteQuestion(fProject->FInitializeDrive, {DestinationEntry(fDrive, fFacts.label)});
    AskLater(this, question, [this, commands, asked](ModalResult answer) {
        fAwaitingAnswer = false;
        if (fRetired || fFacts.size == 0 || fProject != asked) {
            Q_EMIT StateChanged();
            return;
        }
        fConfirmedDeletes = DeleteAnswerOf(answer);
        ExecuteCommands(commands);
        fConfirmedDeletes = DeleteAnswer::NotAsked;
    });
}

void TDriveFrame::LetGoOfCriticalProject() {
    if (!HasWorker() && !Executing())
        RefuseCriticalProject({});
}

// A project that a scan found critical after it was attached is let go before any job.
bool TDriveFrame::RefuseCriticalProject(const TDriveStates& commands) {
    if (!fProject || !fProject->CriticalError)
        return false;
    TTalvoProject* refused = fProject;
    LogRefusal(*refused);
    SetProject(nullptr);
    if (commands.Contains(dsCopying))
        ShowCriticalRefusal(*refused);
    return true;
}

void TDriveFrame::ExecuteCommands(TDriveStates commands) {
    if (fRetired || RefuseCriticalProject(commands))
        return;
    fChangeWatch.CancelStart();
    fDriveWarnings = {};
    if (USBModelMismatch() || USBSizeMismatch())
        fDriveWarnings.Include(dwProjectMismatch);
    if (fFacts.size > 0 && !HasWorker() && !fAwaitingAnswer) {
        const DeleteAnswer deletes = DeletesFor(commands);
        if (deletes == DeleteAnswer::NotAsked)
            AskBeforeDeleting(commands);
        else if (deletes != DeleteAnswer::Cancelled)
            StartJob(commands, deletes);
    }
    Q_EMIT StateChanged();
}

void TDriveFrame::StartJob(TDriveStates commands, DeleteAnswer deletes) {
    if (deletes == DeleteAnswer::Keep) {
        for (TDriveState deleting : {dsDeletingDirs, dsEmptying, dsFormatting})
            commands.Exclude(deleting);
    }
    // A job that only reads keeps the watch: a change while it verifies is verified again
    // when it ends.
    fChangeWatch.JobStarted(
        commands.ContainsAny({dsTesting, dsFormatting, dsEmptying, dsDeletingDirs, dsCopying}));
    fStartTime = QDateTime::currentDateTime();
    if (commands.Contains(dsCopying)) {
        AddCopyLogEntries();
        fCopyTimerRunning = true;
    }
    fExecStates = commands;
    fThread = new TDriveCopyThread(this, fDrive, DriveRoot(), fMountPoint, commands,
                                   fProject ? fProject->JobSnapshot() : nullptr, fFacts.clusterSize,
                                   fStation.settings.HashMethod);
    fThread->SetSourcePassOptions(SourcePassOptionsFor(fStation));
    fThread->StartJob();
    Q_EMIT WorkingChanged(true);
}

void TDriveFrame::ThreadDone(TDriveCopyThread& worker) {
    fThread = nullptr;
    if (fDriveState == dsShuttingDown)
        return;
    fFacts.used = worker.DriveUsed();
    fDriveUsedOnDisk = worker.DriveUsedOnDisk();
    fDriveToBeKept = worker.DriveToBeKept();
    fDriveToBeKeptOnDisk = worker.DriveToBeKeptOnDisk();
    fDriveDirCount = worker.DriveDirCount();
    fDriveFileCount = worker.DriveFileCount();
    fCopyTimerRunning = false;
    fLastJobMs = fStartTime.msecsTo(QDateTime::currentDateTime());
    const bool wasCopy = worker.Commands().Contains(dsCopying);
    if (wasCopy)
        PlayNotificationSound(fCopyingElsewhere && fCopyingElsewhere(fProject)
                                  ? QStringLiteral("beep1")
                                  : QStringLiteral("beep2"));
    const bool online = TakeFacts(worker.FinalLook());
    LogDriveSummary();
    fFinishingJob = true;
    StoreLogs(wasCopy && fStation.settings.LogToDevice, online, [this, wasCopy] {
        fFinishingJob = false;
        FinishJob(wasCopy);
    });
}

void TDriveFrame::FinishJob(bool wasCopy) {
    Q_EMIT JobFinished();
    Q_EMIT FactsChanged();
    Q_EMIT WorkingChanged(false);
    const bool modeCommandsPending = std::exchange(fModeCommandsPending, false);
    if (wasCopy && fDriveState == dsComplete && fProject && fProject->FEjectAfterCopy)
        LeaveAfterCopy();
    else if (fProject && fProject->CriticalError)
        LetGoOfCriticalProject();
    else if (modeCommandsPending && fProject)
        ExecuteModeCommands();
    else
        fChangeWatch.JobEnded();
}

void TDriveFrame::LeaveAfterCopy() {
    if (DriveIsCloseable())
        CloseDrive();
    else
        EjectDrive();
}

void TDriveFrame::StopCopy() {
    if (!fThread)
        return;
    SetDriveState(dsCancelling);
    fExecStates.Include(dsCancelling);
    fThread->Terminate();
}

void TDriveFrame::ShutDownThread() {
    fDriveState = dsShuttingDown;
    if (fThread) {
        fThread->Detach();
        fThread = nullptr;
    }
}

} // namespace talvo
