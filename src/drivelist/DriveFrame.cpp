/*
 * The model behind one drive panel. It holds the drive's path, mount point, type and probed facts,
 * its project or master role, and its state. From these it derives the state texts, the look, the
 * sound, the timer and which operator actions are allowed. Probes run off the event loop through
 * RunDeviceWork, and the fLooks counter drops results that a newer look or a clear has made stale.
 * Each state change passes through SetDriveState and UpdateDriveState, which emit StateChanged. A
 * DriveChangeWatch asks for a recheck after changes made outside a job.
 */
#include "drivelist/DriveFrame.h"
#include "drivelist/MasterProject.h"

#include "app/NotificationSound.h"
#include "app/ProgramLog.h"
#include "copy/DriveCommands.h"
#include "copy/DriveCopyThread.h"
#include "copy/PlayerFiles.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/DeleteQuestion.h"
#include "drivelist/DriveStateGroups.h"
#include "drives/DriveError.h"
#include "drives/DriveIdentity.h"
#include "drives/DriveJob.h"
#include "drives/EjectVolume.h"
#include "project/CheckRules.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/DeviceWork.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/MessageDialogs.h"
#include "support/PathForms.h"
#include "support/PathUtils.h"
#include "support/Regex.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace talvo {

namespace {

// The warnings follow the explanation on lines of their own.
const QString kWarningJoin = QStringLiteral("\n");

} // namespace

// The change watch signals are connected and the project choice built before SetDrive runs; the
// panel then begins in dsStarting.
TDriveFrame::TDriveFrame(const QString& drive, bool connectable, StationContext station,
                         QObject* parent)
    : QObject(parent), fStation(station), fConnectState(connectable ? csConnectable : csDisabled) {
    connect(&fChangeWatch, &DriveChangeWatch::StartDue, this, &TDriveFrame::StartChangeWatch);
    connect(&fChangeWatch, &DriveChangeWatch::ChangeNoticed, this,
            [this] { LogMessage(QStringLiteral("Drive %1 change notification").arg(fDrive)); });
    connect(&fChangeWatch, &DriveChangeWatch::ChangesSettled, this,
            &TDriveFrame::RecheckChangedDrive);
    connect(&fChangeWatch, &DriveChangeWatch::Unreachable, this, [this] {
        AddLogMessage(fDrive + QStringLiteral(" cannot be reached to monitor for changes."));
    });
    fChoice.Rebuild(fConnectState, fProject);
    SetDrive(drive);
    SetDriveState(dsStarting);
}

TDriveFrame::~TDriveFrame() {
    ShutDownThread();
}

void TDriveFrame::SetDrive(const QString& drive) {
    // Stored with a trailing slash, so the same drive given with or without one compares equal and
    // is not looked at again.
    const QString path = WithTrailingSlash(drive);
    if (path == fDrive)
        return;
    fDrive = path;
    UpdateDriveType();
}

void TDriveFrame::DriveMoved(const QString& root) {
    AddMainLogMessage(QStringLiteral("Drive %1 is now mounted on %2").arg(fDrive, root));
    // Only a panel that already had a mount point takes the new root as its mount point.
    if (!fMountPoint.isEmpty())
        fMountPoint = WithTrailingSlash(root);
    SetDrive(root);
    Q_EMIT FactsChanged();
}

// On this system every volume is mounted on a folder: its root is where the volume
// holding the drive is mounted.
QString TDriveFrame::DriveRoot() const {
    return fMountPoint.isEmpty() ? VolumeRoot(fDrive) : fMountPoint;
}

bool TDriveFrame::Executing() const {
    return ExecutingStates.Contains(fDriveState);
}

bool TDriveFrame::Startable() const {
    return fDriveState == dsStarting || !Executing();
}

bool TDriveFrame::Copyable() const {
    return fProject && CopyableStates.Contains(fDriveState);
}

bool TDriveFrame::Cancellable() const {
    return Executing() && fDriveState != dsStarting && fDriveState != dsCancelling;
}

bool TDriveFrame::Connectable() const {
    return !fProject && fConnectState == csConnectable && !Executing();
}

bool TDriveFrame::CanAcceptProject() const {
    return fConnectState == csConnectable && !Executing();
}

bool TDriveFrame::AcceptsDroppedProject(const TTalvoProject* project) const {
    return project && !project->CriticalError && CanAcceptProject();
}

// A removable volume's root is a disk; anything else is a folder.
bool TDriveFrame::DriveIsFolder() const {
    // A panel without a mount point counts as a folder, whatever its type.
    return fDriveType == DRIVE_FIXED || fDriveType == DRIVE_REMOTE || IsUncPath(fDrive) ||
           fMountPoint.isEmpty();
}

bool TDriveFrame::DriveIsDisk() const {
    return (fDriveType == DRIVE_REMOVABLE || fDriveType == DRIVE_CDROM) && !fMountPoint.isEmpty();
}

bool TDriveFrame::DriveIsCloseable() const {
    return !Executing() && (DriveIsFolder() || fDriveState == dsRemoved || fDriveState == dsLost);
}

bool TDriveFrame::DriveIsEjectable() const {
    return !Executing() && !fEjecting && DriveIsDisk() && fDriveState != dsRemoved &&
           fDriveState != dsLost;
}

bool TDriveFrame::DriveIsFailedOrRemoved() const {
    return FailedStates.Contains(fDriveState);
}

void TDriveFrame::UpdateDriveType() {
    const DriveIdentity identity = IdentifyDrive(fDrive);
    // A volume that went away leaves its mount folder behind: the panel still stands for
    // the volume, which has no root now, not for the folder on the disk below.
    const bool volumeGone = !fMountPoint.isEmpty() && identity.mountPoint.isEmpty();
    // DRIVE_NO_ROOT_DIR marks the vanished volume. The old mount point is kept, so the panel still
    // stands for that volume.
    fDriveType = volumeGone ? TDriveKind(DRIVE_NO_ROOT_DIR) : identity.kind;
    if (!volumeGone)
        fMountPoint = identity.mountPoint;
    const QString network = ExpandUncPath(fDrive);
    // Kept only when expanding the path changed it, so a path that does not expand leaves it
    // empty.
    fUNCPath = network != fDrive ? network : QString();
    if (fDriveState != dsStarting)
        RefreshFactsLater();
}

// Off the event loop: a volume probe reads the device, which may be busy with another
// job. A look taken meanwhile is newer and wins; a job's end brings the facts anyway.
void TDriveFrame::RefreshFactsLater() {
    if (fThread)
        return;
    RunDeviceWork(
        this, [look = HowToLook()] { return LookAtDrive(look); },
        [this, looks = fLooks](const std::optional<DriveFacts>& facts) {
            // Each TakeFacts and ClearDriveInfo raises fLooks, so a result whose captured count no
            // longer matches is dropped.
            if (looks == fLooks)
                TakeFacts(facts);
        });
}

DriveLook TDriveFrame::HowToLook() const {
    // Model and serial are asked for only on removable drives, when the setting shows them and
    // neither is known yet, since once found they are kept.
    const bool usbWanted = fStation.settings.ShowUSBDetails && fDriveType == DRIVE_REMOVABLE &&
                           fFacts.usbModel.isEmpty() && fFacts.usbSerial.isEmpty();
    return {fDrive, DriveRoot(), !fMountPoint.isEmpty(), usbWanted};
}

bool TDriveFrame::CheckDriveSize() {
    return TakeFacts(LookAtDrive(HowToLook()));
}

// The USB details are looked up once and kept.
bool TDriveFrame::TakeFacts(const std::optional<DriveFacts>& facts) {
    // Raised even when the look failed, so that a background probe older than this look is
    // ignored.
    ++fLooks;
    if (!facts)
        return false;
    // std::exchange stores the new facts and returns the old ones. Their USB details are carried
    // over when the new look did not fetch any.
    const DriveFacts known = std::exchange(fFacts, *facts);
    if (fFacts.usbModel.isEmpty() && fFacts.usbSerial.isEmpty()) {
        fFacts.usbModel = known.usbModel;
        fFacts.usbSerial = known.usbSerial;
    }
    // The project's size on disk depends on the cluster size just read.
    fProjectSizeOnDisk = fProject ? fProject->SizeOnDisk(fFacts.clusterSize) : 0;
    Q_EMIT FactsChanged();
    // A drive that reports no size counts as not there, and TakeLook then marks it removed.
    return fFacts.size > 0;
}

bool TDriveFrame::CheckDriveOnline() {
    return TakeLook(LookAtDrive(HowToLook()));
}

void TDriveFrame::DriveLooked(const std::optional<DriveFacts>& facts) {
    TakeLook(facts);
}

bool TDriveFrame::TakeLook(const std::optional<DriveFacts>& facts) {
    if (TakeFacts(facts))
        return true;
    ClearDriveInfo(dsRemoved);
    return false;
}

void TDriveFrame::ClearDriveInfo(TDriveState state) {
    // Raised so that a probe still in flight cannot put facts back on a cleared panel.
    ++fLooks;
    fChangeWatch.Stop();
    fFacts = {};
    fProjectSizeOnDisk = 0;
    // The project is let go and the choice list rebuilt before the state is set, so the state text
    // is built without the project.
    fProject = nullptr;
    fDriveWarnings = {};
    fChoice.Rebuild(fConnectState, fProject);
    Q_EMIT FactsChanged();
    SetDriveState(state);
}

void TDriveFrame::SetDriveState(TDriveState state) {
    // Once the panel is shutting down, no later state replaces that state.
    if (fDriveState == dsShuttingDown)
        return;
    TDriveState stored = state;
    // A drive that vanished while being formatted, or while failing, is lost.
    if ((fDriveState == dsFormatting || state == dsFailed) && !CheckDriveSize())
        stored = dsLost;
    fDriveState = stored;
    // Shutting down stores the state but builds no text, look or sound.
    if (stored == dsShuttingDown)
        return;
    if (ClearsTimer(stored))
        fLastJobMs = 0;
    UpdateDriveState();
    LogStateChange(state);
}

DriveStateContext TDriveFrame::StateContext() const {
    return {fDrive, fExecStates, fProject ? fProject->FInitializeDrive : DriveInitialization::Keep,
            fProject ? fProject->FMaxDriveSize : 0};
}

void TDriveFrame::UpdateDriveState() {
    if (fDriveState == dsShuttingDown)
        return;
    const DriveStateContext context = StateContext();
    fStateText = talvo::StateText(fDriveState, context, false);
    const DriveStateText english = talvo::StateText(fDriveState, context, true);
    fStateLabelEnglish = english.word;
    fStateHintEnglish = english.explanation;
    if (!fDriveWarnings.IsEmpty()) {
        // Warnings follow the explanation in both the translated and the English hint.
        fStateText.explanation += kWarningJoin + GetWarningText(fDriveWarnings, false);
        fStateHintEnglish += kWarningJoin + GetWarningText(fDriveWarnings, true);
    }
    const PanelFacts facts{fProject != nullptr, fProject && fProject->TargetFileCount() > 0,
                           fConnectState == csMaster};
    fLook = LookOfState(fDriveState, facts);
    fShownLook = ApplyLook(fShownLook, fLook);
    ApplyProgressRule(fLook.progress);
    // An exclamation always sounds; the other sounds play only while the copy timer runs, so such
    // a state reached with no job timing stays silent.
    const bool soundsNow = fLook.sound == PanelSound::Exclamation ||
                           (fLook.sound != PanelSound::None && fCopyTimerRunning);
    if (soundsNow)
        PlayNotificationSound(SoundName(fLook.sound));
    // The panel is hidden when the settings hide absent drives and this one is removed, or hide
    // master drives and this one is a master.
    fShown = !(fStation.settings.HideAbsentDrives && fDriveState == dsRemoved) &&
             !(fStation.settings.HideMasterDrives && fConnectState == csMaster);
    // The project list is not rebuilt while the panel is still starting.
    if (fDriveState != dsStarting)
        UpdateProjectCombo();
    Q_EMIT StateChanged();
}

void TDriveFrame::ApplyProgressRule(ProgressRule rule) {
    switch (rule) {
    case ProgressRule::ResetBoth:
        fProgressCount = 0;
        fProgressTotal = 0;
        break;
    case ProgressRule::CountZero:
        fProgressCount = 0;
        break;
    case ProgressRule::CountToTotal:
        fProgressCount = fProgressTotal;
        break;
    case ProgressRule::Keep:
        break;
    }
}

// What the timer shows: the time of the job that runs, else that of the last job, and
// nothing for a drive that is not connected or has gone.
int64_t TDriveFrame::ElapsedMs() const {
    if (ClearsTimer(fDriveState))
        return 0;
    // While a job thread runs, the time counts from its start: a job started 90 seconds ago gives
    // 90000.
    if (fThread && fStartTime.isValid())
        return fStartTime.msecsTo(QDateTime::currentDateTime());
    return fLastJobMs;
}

QString TDriveFrame::ElapsedText() const {
    const int64_t ms = ElapsedMs();
    return ms > 0 ? FormatElapsed(ms, false) : QString();
}

void TDriveFrame::AddDriveWarning(TDriveWarning warning) {
    if (fDriveState == dsShuttingDown)
        return;
    // Warnings build up until ChooseProject or ClearDriveInfo empties them.
    fDriveWarnings.Include(warning);
    UpdateDriveState();
    LogMessage(GetWarningText({warning}, true));
}

void TDriveFrame::UpdateProgress(int64_t progressCount, int64_t progressTotal) {
    fProgressCount = progressCount;
    fProgressTotal = progressTotal;
    Q_EMIT ProgressChanged(progressCount, progressTotal);
}

void TDriveFrame::SetConnectState(TConnectState state) {
    if (state == fConnectState)
        return;
    // Any copy is stopped before the role changes. Every role except connectable drops the
    // project.
    StopCopy();
    fConnectState = state;
    if (state != csConnectable)
        fProject = nullptr;
    fChoice.Select(fConnectState, fProject);
    RefreshConnection();
}

void TDriveFrame::SetProject(TTalvoProject* project) {
    // The same project changes nothing. A new project is ignored while the panel cannot accept
    // one, but clearing with null gets past this check.
    if (project == fProject || (project && !CanAcceptProject()))
        return;
    // A project with a critical error is logged and shown to the operator, and the panel stays as
    // it was.
    if (project && project->CriticalError) {
        LogRefusal(*project);
        ShowCriticalRefusal(*project);
        return;
    }
    StopCopy();
    fProject = project;
    // Assigning a project makes the panel connectable; clearing the project leaves the role as it
    // was.
    if (project)
        fConnectState = csConnectable;
    fChoice.Select(fConnectState, fProject);
    RefreshConnection();
    LogMessage(QStringLiteral("Drive %1 assigned to %2").arg(fDrive, fChoice.Text()));
}

bool TDriveFrame::ProjectChoiceEnabled() const {
    return fDriveState != dsStarting && fDriveState != dsRemoved && fDriveState != dsLost &&
           !Executing();
}

// The list stays as it is during a job, so the choice a job runs for stays shown.
void TDriveFrame::UpdateProjectCombo() {
    if (!Executing() && fChoice.Rebuild(fConnectState, fProject))
        Q_EMIT StateChanged();
}

void TDriveFrame::SetProjectIndex(int index) {
    ChooseProject(index);
    Q_EMIT ConnectChoiceMade();
}

void TDriveFrame::ChooseProject(int index) {
    fDriveWarnings = {};
    // Rows at or below kDisabledRow, and any choice on a removed or lost drive, disable the panel.
    if (index <= kDisabledRow || fDriveState == dsRemoved || fDriveState == dsLost) {
        SetConnectState(csDisabled);
        SetProject(nullptr);
    } else if (index == kNoProjectRow) {
        SetConnectState(csConnectable);
        SetProject(nullptr);
    } else if (index == kMasterRow) {
        // The master row only sets the role; the receiver of MasterProjectWanted gets the drive's
        // title, source folder and label.
        SetConnectState(csMaster);
        const MasterProject master = MasterProjectOf(fDrive, fMountPoint, fFacts.label);
        Q_EMIT MasterProjectWanted(master.title, master.sourceFolder, master.volumeLabel);
    } else if (TTalvoProject* project = fChoice.ProjectAt(index)) {
        SetConnectState(csConnectable);
        SetProject(project);
    }
}

bool TDriveFrame::HoldsFiles() const {
    return HoldsEntries(fDrive);
}

void TDriveFrame::RefreshConnection() {
    if (fProject) {
        UpdateDriveState();
        // A job being stopped for the new project cannot make way at once: its end does.
        if (HasWorker())
            fModeCommandsPending = true;
        else
            ExecuteModeCommands();
    } else if (fDriveState == dsRemoved || fDriveState == dsLost) {
        UpdateDriveState();
    } else {
        SetDriveState(dsNotConnected);
    }
    fProjectSizeOnDisk = fProject ? fProject->SizeOnDisk(fFacts.clusterSize) : 0;
}

bool TDriveFrame::USBModelMismatch() const {
    // There is no mismatch when the project names no models or the drive reported none.
    if (!fProject || fProject->FUSBModels.isEmpty() || fFacts.usbModel.isEmpty())
        return false;
    const std::optional<RegexMatch> match =
        Regex(fProject->FUSBModels, Regex::Case::Sensitive).Match(fFacts.usbModel);
    // The drive counts as a mismatch unless the pattern matches with a nonzero length, so an empty
    // match does not pass.
    return !match || match->length == 0;
}

bool TDriveFrame::USBSizeMismatch() const {
    if (!fProject || fProject->FUSBSizes.isEmpty() || fFacts.size <= 0)
        return false;
    for (const QString& text : fProject->FUSBSizes.split(u';')) {
        const int64_t size = ParseSize(text);
        // A listed size fits when the drive lies between seven eighths of it and the size itself:
        // for 16000000000 listed, drives from 14000000000 to 16000000000 fit. Any one fitting
        // entry clears the mismatch.
        if (size >= fFacts.size && fFacts.size >= size * 7 / 8)
            return false;
    }
    return true;
}

void TDriveFrame::StartChangeWatch() {
    // Skipped for a retired panel, during a job, or when the drive no longer reports a size.
    if (fRetired || Executing() || !CheckDriveSize())
        return;
    if (!QFileInfo(fDrive).isDir()) {
        AddLogMessage(fDrive + QStringLiteral(" does not exist to monitor for changes."));
        return;
    }
    fChangeWatch.Watch(fDrive);
}

void TDriveFrame::RecheckChangedDrive() {
    // The drive is verified again only when no worker or job runs. A drive that no longer answers
    // is marked removed by CheckDriveOnline instead.
    if (!fRetired && !HasWorker() && !Executing() && CheckDriveOnline())
        VerifyDriveState();
}

void TDriveFrame::CloseDrive() {
    if (DriveIsCloseable())
        Q_EMIT CloseRequested();
}

// The unmount waits for the system to let go of the volume, up to seconds: it runs off
// the event loop, and the panel goes when it has ended.
void TDriveFrame::EjectDrive() {
    if (!DriveIsEjectable() || fEjecting)
        return;
    // The watch is stopped and fEjecting set before the work starts, so a second eject is refused
    // until this one has ended.
    fChangeWatch.Stop();
    fEjecting = true;
    RunDeviceWork(
        this,
        [drive = fDrive] {
            LogLinesJob job;
            // The error is caught inside the work, so the collected log lines reach the event loop
            // together with its message.
            try {
                EjectVolume(job, drive);
            } catch (const DriveError& error) {
                return std::make_pair(job.lines, error.Message());
            }
            return std::make_pair(job.lines, QString());
        },
        [this](const std::pair<QStringList, QString>& ended) {
            fEjecting = false;
            for (const QString& line : ended.first)
                LogMessage(line);
            if (!ended.second.isEmpty())
                ShowErrorMesgText(ended.second);
            // The panel asks to close whether or not the unmount failed.
            Q_EMIT CloseRequested();
        });
}

void TDriveFrame::Retire() {
    // A retired panel starts no watch and rechecks nothing, even when a timer fires after this.
    fRetired = true;
    fChangeWatch.Stop();
}

} // namespace talvo
