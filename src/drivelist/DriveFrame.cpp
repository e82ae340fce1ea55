#include "drivelist/DriveFrame.h"
#include "drivelist/MasterProject.h"

#include "app/NotificationSound.h"
#include "app/OperatingMode.h"
#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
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
#include "drives/UsbDetails.h"
#include "drives/VolumeInfo.h"
#include "players/CheckRules.h"
#include "project/OpenProjects.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/MessageDialogs.h"
#include "support/PathForms.h"
#include "support/PathUtils.h"
#include "support/Regex.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace talvo {

namespace {

const QString kWarningJoin = QStringLiteral("\x1f\n\r\n");
constexpr uint64_t kLargestFastCopyDrive = uint64_t{128} << 30;
constexpr int kRecheckDelayMs = 2000;
constexpr int kChangeSettleMs = 500;
const QString kRule = QStringLiteral("----------------");

// A size in units, with the exact number of bytes when details are wanted.
QString SizeText(int64_t bytes, bool details, bool fallbackLanguage) {
    if (!details)
        return FormatSize(bytes);
    return FormatSize(bytes) + QStringLiteral(" (") +
           MesgFormat(Msg::ExactBytes, {FormatThousands(bytes)}, fallbackLanguage) + u')';
}

// Fast Copy takes drives of about the reference's size only: a quarter to four times it.
bool OutOfFastCopyRange(uint64_t size, uint64_t reference) {
    return size < reference * 125 / 512 || size > reference * 512 / 125 ||
           size > kLargestFastCopyDrive;
}

// The titles of the open projects a drive can take: those without a critical error.
QStringList OfferedTitles() {
    QStringList titles;
    for (const TTalvoProject* project : OpenProjects()) {
        if (!project->CriticalError)
            titles << project->FProjectTitle;
    }
    return titles;
}

TTalvoProject* OpenProjectTitled(const QString& title) {
    for (TTalvoProject* project : OpenProjects()) {
        if (project->FProjectTitle == title)
            return project;
    }
    return nullptr;
}

QString PlainCheckText(const QString& html) {
    QString text = HtmlToPlainText(html);
    return text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
}

} // namespace

TDriveFrame::TDriveFrame(const QString& drive, bool connectable, QObject* parent)
    : QObject(parent), fConnectState(connectable ? csConnectable : csDisabled) {
    fRecheck.setSingleShot(true);
    fRecheck.setInterval(kRecheckDelayMs);
    connect(&fRecheck, &QTimer::timeout, this, &TDriveFrame::StartChangeMonitor);
    fChangeRecheck.setSingleShot(true);
    fChangeRecheck.setInterval(kChangeSettleMs);
    connect(&fChangeRecheck, &QTimer::timeout, this, &TDriveFrame::RecheckChangedDrive);
    BuildProjectChoices();
    SelectProjectCombo();
    SetDrive(drive);
    SetDriveState(dsStarting);
}

TDriveFrame::~TDriveFrame() {
    StopChangeMonitor();
    ShutDownThread();
}

void TDriveFrame::SetDrive(const QString& drive) {
    const QString path = WithTrailingSlash(drive);
    if (path == fDrive)
        return;
    fDrive = path;
    UpdateDriveType();
}

void TDriveFrame::DriveMoved(const QString& root) {
    AddMainLogMessage(QStringLiteral("Drive %1 is now mounted on %2").arg(fDrive, root));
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
    return !Executing() && DriveIsDisk() && fDriveState != dsRemoved && fDriveState != dsLost;
}

bool TDriveFrame::DriveIsFailedOrRemoved() const {
    return FailedStates.Contains(fDriveState);
}

void TDriveFrame::UpdateDriveType() {
    const DriveIdentity identity = IdentifyDrive(fDrive);
    // A volume that went away leaves its mount folder behind: the panel still stands for
    // the volume, which has no root now, not for the folder on the disk below.
    const bool volumeGone = !fMountPoint.isEmpty() && identity.mountPoint.isEmpty();
    fDriveType = volumeGone ? TDriveKind(DRIVE_NO_ROOT_DIR) : identity.kind;
    if (!volumeGone)
        fMountPoint = identity.mountPoint;
    const QString network = ExpandUncPath(fDrive);
    fUNCPath = network != fDrive ? network : QString();
    if (fDriveState != dsStarting)
        CheckDriveSize();
}

bool TDriveFrame::CheckDriveSize() {
    // A volume that went away leaves its folder behind, on the disk below.
    const bool volumeGone = !fMountPoint.isEmpty() && !IsVolumeRoot(fDrive);
    const QString root = DriveRoot();
    if (!DriveReady(root) || volumeGone || !QFileInfo(fDrive).isDir())
        return false;
    if (Settings().ShowUSBDetails && fDriveType == DRIVE_REMOVABLE && fUsbModel.isEmpty() &&
        fUsbSerial.isEmpty()) {
        if (const std::optional<UsbDetails> usb = GetUSBDetails(fDrive)) {
            fUsbModel = usb->model;
            fUsbSerial = usb->serial;
        }
    }
    const std::optional<VolumeFacts> facts = QueryVolume(root);
    if (!facts)
        return false;
    fFileSystem = facts->fileSystem;
    fWinSerial = FormatVolumeSerial(facts->serial);
    fDriveVolume = facts->label;
    const std::optional<DriveSpace> space = GetDriveSpace(root);
    fDriveSize = space ? space->total : 0;
    fDriveUsed = space ? space->used : 0;
    fClusterSize = GetClusterSize(fDrive);
    fProjectSizeOnDisk = fProject ? fProject->SizeOnDisk(fClusterSize) : 0;
    Q_EMIT FactsChanged();
    return fDriveSize > 0;
}

bool TDriveFrame::CheckDriveOnline() {
    if (CheckDriveSize())
        return true;
    ClearDriveInfo(dsRemoved);
    return false;
}

void TDriveFrame::ClearDriveInfo(TDriveState state) {
    StopChangeMonitor();
    fFileSystem.clear();
    fWinSerial.clear();
    fUsbModel.clear();
    fUsbSerial.clear();
    fDriveVolume.clear();
    fDriveSize = 0;
    fClusterSize = 0;
    fProjectSizeOnDisk = 0;
    fProject = nullptr;
    fDriveWarnings = {};
    BuildProjectChoices();
    SelectProjectCombo();
    Q_EMIT FactsChanged();
    SetDriveState(state);
}

void TDriveFrame::SetDriveState(TDriveState state) {
    if (fDriveState == dsShuttingDown)
        return;
    TDriveState stored = state;
    // A drive that vanished while being formatted, or while failing, is lost.
    if ((fDriveState == dsFormatting || state == dsFailed) && !CheckDriveSize())
        stored = dsLost;
    fDriveState = stored;
    if (stored == dsShuttingDown)
        return;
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
        fStateText.explanation += kWarningJoin + GetWarningText(fDriveWarnings, false);
        fStateHintEnglish += kWarningJoin + GetWarningText(fDriveWarnings, true);
    }
    const PanelFacts facts{fProject != nullptr, fProject && fProject->TargetFileCount() > 0,
                           fConnectState == csMaster};
    fLook = LookOfState(fDriveState, facts);
    fShownLook = ApplyLook(fShownLook, fLook);
    ApplyProgressRule(fLook.progress);
    const bool soundsNow = fLook.sound == PanelSound::Exclamation ||
                           (fLook.sound != PanelSound::None && fCopyTimerRunning);
    if (soundsNow && Settings().SoundNotifications)
        Q_EMIT SoundWanted(fLook.sound);
    fShown = !(Settings().HideAbsentDrives && fDriveState == dsRemoved) &&
             !(Settings().HideMasterDrives && fConnectState == csMaster);
    if (fDriveState != dsStarting)
        UpdateProjectCombo();
    Q_EMIT StateChanged();
}

void TDriveFrame::ApplyProgressRule(ProgressRule rule) {
    switch (rule) {
    case ProgressRule::ResetBoth:
        ProgressCount = 0;
        ProgressTotal = 0;
        break;
    case ProgressRule::CountZero:
        ProgressCount = 0;
        break;
    case ProgressRule::CountToTotal:
        ProgressCount = ProgressTotal;
        break;
    case ProgressRule::Keep:
        break;
    }
}

int64_t TDriveFrame::ElapsedMs() const {
    if (fThread && fStartTime.isValid())
        return fStartTime.msecsTo(QDateTime::currentDateTime());
    return fLastJobMs;
}

QString TDriveFrame::ElapsedText() const {
    return fStartTime.isValid()
               ? FormatElapsed(fStartTime.msecsTo(QDateTime::currentDateTime()), false)
               : QString();
}

void TDriveFrame::LogStateChange(TDriveState requested) {
    QString line = QStringLiteral("Drive %1 is %2").arg(fDrive, fStateLabelEnglish);
    const QString time = ElapsedText();
    if (!time.isEmpty() && FinishedStates.Contains(requested))
        line += QStringLiteral(" in ") + time;
    else if (!time.isEmpty() && FailedStates.Contains(requested))
        line += QStringLiteral(" after ") + time;
    AddMainLogMessage(line + QStringLiteral(" - ") + fStateHintEnglish);
}

QString TDriveFrame::GetWarningText(TDriveWarnings warnings, bool fallbackLanguage) const {
    if (!fProject)
        return QString();
    QStringList texts;
    if (warnings.Contains(dwOverSize))
        texts << MesgText(Msg::OverSizeWarning, fallbackLanguage);
    if (warnings.Contains(dwProjectMismatch))
        texts << MesgFormat(Msg::PlayerMismatchWarning, {fProject->FProjectTitle},
                            fallbackLanguage);
    return AsciiUpper(LangText(QStringLiteral("Dialogs"), QStringLiteral("Warning"))) +
           QStringLiteral(": ") + texts.join(QStringLiteral("; "));
}

void TDriveFrame::AddDriveWarning(TDriveWarning warning) {
    if (fDriveState == dsShuttingDown)
        return;
    fDriveWarnings.Include(warning);
    UpdateDriveState();
    LogMessage(GetWarningText({warning}, true));
}

void TDriveFrame::UpdateProgress(int64_t progressCount, int64_t progressTotal) {
    ProgressCount = progressCount;
    ProgressTotal = progressTotal;
    Q_EMIT ProgressChanged(progressCount, progressTotal);
}

void TDriveFrame::AddLogMessage(const QString& text) {
    fDeviceLog.append(TimestampLine(text));
    Q_EMIT LogLineAdded(fDeviceLog.last());
}

void TDriveFrame::AppendLogMessage(const QString& text) {
    if (fDeviceLog.isEmpty())
        AddLogMessage(QString());
    fDeviceLog.last() += text;
    Q_EMIT LogLineExtended(text);
}

void TDriveFrame::AddMainLogMessage(const QString& text) {
    AddLogMessage(text);
    LogMessage(text);
}

void TDriveFrame::SetConnectState(TConnectState state) {
    if (state == fConnectState)
        return;
    StopCopy();
    fConnectState = state;
    if (state != csConnectable)
        fProject = nullptr;
    SelectProjectCombo();
    RefreshConnection();
}

void TDriveFrame::SetProject(TTalvoProject* project) {
    if (project == fProject || (project && !CanAcceptProject()))
        return;
    if (project && project->CriticalError) {
        LogRefusal(*project);
        ShowCriticalRefusal(*project);
        return;
    }
    StopCopy();
    fProject = project;
    if (project)
        fConnectState = csConnectable;
    SelectProjectCombo();
    RefreshConnection();
    LogMessage(QStringLiteral("Drive %1 assigned to %2").arg(fDrive, ProjectChoiceText()));
}

QString TDriveFrame::ProjectChoiceText() const {
    return fProjectChoices.value(fProjectIndex);
}

bool TDriveFrame::ProjectChoiceEnabled() const {
    return fDriveState != dsStarting && fDriveState != dsRemoved && fDriveState != dsLost &&
           !Executing();
}

void TDriveFrame::BuildProjectChoices() {
    fProjectChoices.clear();
    for (int entry = 0; entry < kFirstProjectRow; ++entry)
        fProjectChoices << MesgText(Msg(int(Msg::FirstFixedProjectChoice) + entry));
    static_assert(int(Msg::LastFixedProjectChoice) - int(Msg::FirstFixedProjectChoice) + 1 ==
                  kFirstProjectRow);
    if (fConnectState != csMaster)
        fProjectChoices << OfferedTitles();
}

// The list stays as it is during a job, so the choice a job runs for stays shown.
void TDriveFrame::UpdateProjectCombo() {
    if (Executing())
        return;
    const QStringList shownChoices = fProjectChoices;
    const int shownIndex = fProjectIndex;
    BuildProjectChoices();
    SelectProjectCombo();
    if (fProjectChoices != shownChoices || fProjectIndex != shownIndex)
        Q_EMIT StateChanged();
}

void TDriveFrame::SelectProjectCombo() {
    int wanted = fConnectState;
    if (fConnectState == csConnectable && fProject && !fProject->CriticalError) {
        const qsizetype listed = fProjectChoices.indexOf(fProject->FProjectTitle, kFirstProjectRow);
        if (listed >= 0)
            wanted = int(listed);
    }
    fProjectIndex = wanted;
}

void TDriveFrame::SetProjectIndex(int index) {
    ChooseProject(index);
    Q_EMIT ConnectChoiceMade();
}

void TDriveFrame::ChooseProject(int index) {
    fDriveWarnings = {};
    if (index <= kDisabledRow || fDriveState == dsRemoved || fDriveState == dsLost) {
        SetConnectState(csDisabled);
        SetProject(nullptr);
    } else if (index == kNoProjectRow) {
        SetConnectState(csConnectable);
        SetProject(nullptr);
    } else if (index == kMasterRow) {
        SetConnectState(csMaster);
        const MasterProject master = MasterProjectOf(fDrive, fMountPoint, fDriveVolume);
        Q_EMIT MasterProjectWanted(master.title, master.sourceFolder, master.volumeLabel);
    } else if (TTalvoProject* project = OpenProjectTitled(fProjectChoices.value(index))) {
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
        if (fThread)
            fModeCommandsPending = true;
        else
            ExecuteModeCommands();
    } else if (fDriveState == dsRemoved || fDriveState == dsLost) {
        UpdateDriveState();
    } else {
        SetDriveState(dsNotConnected);
    }
    fProjectSizeOnDisk = fProject ? fProject->SizeOnDisk(fClusterSize) : 0;
}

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
    if (OperatingMode() == omFastCopy)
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
    const QList<TTalvoProject*>& open = OpenProjects().Projects();
    const bool takesTheProject = fConnectState == csConnectable && open.size() == 1 &&
                                 fDriveState != dsRemoved && fDriveState != dsLost;
    if (takesTheProject && OperatingMode() == omFastCopy && RunFastCopy(open.first()))
        return;
    if (takesTheProject && OperatingMode() == omFastVerify) {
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
    const uint64_t size = uint64_t(fDriveSize);
    if (FastCopyReferenceSize() == 0) {
        SetFastCopyReferenceSize(size);
        AddMainLogMessage(QStringLiteral("Drive %1 set Fast Copy Mode reference disk size: %2")
                              .arg(fDrive, FormatSize(fDriveSize)));
    }
    if (OutOfFastCopyRange(size, FastCopyReferenceSize())) {
        SetStandardMode();
        AddMainLogMessage(
            QStringLiteral("Drive %1 terminated Fast Copy Mode due to size out of range: %2")
                .arg(fDrive, FormatSize(fDriveSize)));
        return false;
    }
    if (fProject == project)
        ExecuteCopyCommands();
    else
        SetProject(project);
    return true;
}

QList<InfoRow> TDriveFrame::DriveInfoRows(bool details, bool fallbackLanguage) const {
    if (fDriveSize == 0)
        return {};
    QList<InfoRow> rows;
    const auto add = [&](Msg label, const QString& value) {
        rows.append({MesgText(label, fallbackLanguage), value});
    };
    const auto size = [&](int64_t bytes) { return SizeText(bytes, details, fallbackLanguage); };
    add(Msg::DriveLabel, fDrive);
    if (!fMountPoint.isEmpty() || !fUNCPath.isEmpty())
        add(Msg::MountPointLabel, fMountPoint.isEmpty() ? fUNCPath : fMountPoint);
    add(Msg::TypeLabel, DriveTypeName(fDriveType));
    add(Msg::FileSystemLabel, fFileSystem);
    if (details)
        add(Msg::SerialLabel, fWinSerial);
    add(Msg::VolumeLabel, fDriveVolume);
    add(Msg::SizeLabel, size(fDriveSize));
    add(Msg::ClusterLabel, size(fClusterSize));
    if (details && Settings().ShowUSBDetails && fDriveType == DRIVE_REMOVABLE) {
        rows.append(InfoRow{});
        add(Msg::UsbModelLabel, fUsbModel);
        add(Msg::UsbSerialLabel, fUsbSerial);
    }
    return rows;
}

QList<InfoRow> TDriveFrame::UsageInfoRows(bool details, bool fallbackLanguage) const {
    if (fDriveSize == 0 || Executing())
        return {};
    QList<InfoRow> rows;
    const auto add = [&](Msg label, const QString& value) {
        rows.append({MesgText(label, fallbackLanguage), value});
    };
    const auto size = [&](int64_t bytes) { return SizeText(bytes, details, fallbackLanguage); };
    add(Msg::FilesLabel, FormatThousands(fDriveFileCount));
    add(Msg::FoldersLabel, FormatThousands(fDriveDirCount));
    add(Msg::UsedLabel, size(fDriveUsed));
    add(Msg::UsedOnDiskLabel, size(fDriveUsedOnDisk));
    if (fProject && fDriveState != dsComplete)
        add(Msg::ChangeInUsedLabel,
            size(fProjectSizeOnDisk + fDriveToBeKeptOnDisk - fDriveUsedOnDisk));
    return rows;
}

QString TDriveFrame::GetDriveInfo(bool details, bool fallbackLanguage) const {
    return JoinInfoRows(DriveInfoRows(details, fallbackLanguage));
}

QString TDriveFrame::GetUsageInfo(bool details, bool fallbackLanguage) const {
    if (fDriveSize != 0 && Executing())
        return MesgText(Msg::DriveBusy, fallbackLanguage);
    return JoinInfoRows(UsageInfoRows(details, fallbackLanguage));
}

bool TDriveFrame::USBModelMismatch() const {
    if (!fProject || fProject->FUSBModels.isEmpty() || fUsbModel.isEmpty())
        return false;
    const std::optional<RegexMatch> match =
        Regex(fProject->FUSBModels, Regex::Case::Sensitive).Match(fUsbModel);
    return !match || match->length == 0;
}

bool TDriveFrame::USBSizeMismatch() const {
    if (!fProject || fProject->FUSBSizes.isEmpty() || fDriveSize <= 0)
        return false;
    for (const QString& text : fProject->FUSBSizes.split(u';')) {
        const int64_t size = ParseSize(text);
        if (size >= fDriveSize && fDriveSize >= size * 7 / 8)
            return false;
    }
    return true;
}

void TDriveFrame::ReplaceLogMessage() {
    fDeviceLog = QStringList{AppTitle() + u' ' + ProgramVersion() + QStringLiteral(" device log")};
    fDeviceLog << GetDriveInfo(true, true).split(u'\n') << QStringLiteral("----------------");
    Q_EMIT LogRestarted();
}

void TDriveFrame::StartCopy(DeleteAnswer preconfirmed) {
    if (fThread)
        return;
    fConfirmedDeletes = preconfirmed;
    ExecuteCopyCommands();
    fConfirmedDeletes = DeleteAnswer::NotAsked;
}

bool TDriveFrame::CheckOkToProceed(const TDriveStates& commands) {
    if (fConfirmedDeletes == DeleteAnswer::NotAsked) {
        // Whether the destination holds anything is read from its entries: a freshly
        // formatted volume already reports some used bytes for its own tables.
        if (!fProject || !commands.Contains(dsCopying) ||
            fProject->FInitializeDrive == DriveInitialization::Keep || !HoldsFiles() ||
            OperatingMode() == omFastCopy) {
            fConfirmedDeletes = DeleteAnswer::Delete;
        } else {
            const ModalResult answer = AskBeforeDeleting(fProject->FInitializeDrive,
                                                         {DestinationEntry(fDrive, fDriveVolume)});
            fConfirmedDeletes = answer == mrYes  ? DeleteAnswer::Delete
                                : answer == mrNo ? DeleteAnswer::Keep
                                                 : DeleteAnswer::Cancelled;
            // While the question was open the panel may have been let go or its drive
            // pulled: the answer is for a destination that is not there any more.
            if (fRetired || fDriveSize == 0)
                fConfirmedDeletes = DeleteAnswer::Cancelled;
        }
    }
    return fConfirmedDeletes == DeleteAnswer::Delete || fConfirmedDeletes == DeleteAnswer::Keep;
}

void TDriveFrame::LogRefusal(const TTalvoProject& project) {
    AddMainLogMessage(QStringLiteral("Drive %1 refused: ").arg(fDrive) +
                      CriticalRefusalLine(project));
}

void TDriveFrame::LetGoOfCriticalProject() {
    if (!fThread && !Executing())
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
    fRecheck.stop();
    fDriveWarnings = {};
    if (USBModelMismatch() || USBSizeMismatch())
        fDriveWarnings.Include(dwProjectMismatch);
    if (fDriveSize > 0 && !fThread && CheckOkToProceed(commands)) {
        if (fConfirmedDeletes == DeleteAnswer::Keep) {
            for (TDriveState deleting : {dsDeletingDirs, dsEmptying, dsFormatting})
                commands.Exclude(deleting);
        }
        // A job that only reads keeps the watch: a change while it verifies is verified
        // again when it ends.
        if (commands.ContainsAny({dsTesting, dsFormatting, dsEmptying, dsDeletingDirs, dsCopying}))
            StopChangeMonitor();
        fChangedDuringJob = false;
        fStartTime = QDateTime::currentDateTime();
        if (commands.Contains(dsCopying)) {
            AddCopyLogEntries();
            fCopyTimerRunning = true;
        }
        fExecStates = commands;
        fThread = new TDriveCopyThread(this, fDrive, DriveRoot(), fMountPoint, commands,
                                       fProject ? fProject->JobSnapshot() : nullptr, fClusterSize,
                                       Settings().HashMethod);
        fThread->StartJob();
        Q_EMIT WorkingChanged(true);
    }
    Q_EMIT StateChanged();
}

void TDriveFrame::AddCopyLogEntries() {
    if (!fProject->DupeCheckText.isEmpty())
        AddLogMessage(fProject->DupeCheckText);
    if (!fProject->ExclCheckText.isEmpty())
        AddLogMessage(fProject->ExclCheckText);
    if (!fProject->RuleCheckText.isEmpty())
        AddLogMessage(PlainCheckText(fProject->RuleCheckText));
    if (fProject->CriticalError)
        AddLogMessage(QStringLiteral("Project contains one or more critical errors, and cannot "
                                     "be attached or copied to any device"));
    if (!fProject->FChangeResultList.isEmpty())
        AddLogMessage(HtmlToPlainText(ChangeResultSummary(*fProject, false)) + u'\n' +
                      HtmlToPlainText(fProject->FChangeResultList.join(u'\n')));
}

void TDriveFrame::ThreadDone(TDriveCopyThread& worker) {
    fThread = nullptr;
    if (fDriveState == dsShuttingDown)
        return;
    fDriveUsed = worker.DriveUsed();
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
    const bool online = CheckDriveSize();
    LogDriveSummary();
    if (wasCopy && Settings().LogToDevice)
        WriteDeviceLogToDrive(online);
    FlushProgramLog();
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
    else if (std::exchange(fChangedDuringJob, false))
        fChangeRecheck.start();
    else
        fRecheck.start();
}

void TDriveFrame::LogDriveSummary() {
    LogMessage(kRule + QStringLiteral("\nDrive %1 information:\n").arg(fDrive) +
               GetDriveInfo(true, true) + QStringLiteral("\n\n") + GetUsageInfo(true, true) +
               u'\n' + kRule);
}

void TDriveFrame::LeaveAfterCopy() {
    if (DriveIsCloseable())
        CloseDrive();
    else
        EjectDrive();
}

QString TDriveFrame::GetLabelInfo() const {
    if (fDriveSize == 0)
        return QString();
    if (Executing())
        return QStringLiteral("...");
    ProjectTotals found;
    found.files = fDriveFileCount;
    found.folders = fDriveDirCount;
    found.size = fDriveUsedOnDisk;
    found.sizeOnDisk = fDriveSize;
    return u'[' + fDriveVolume + QStringLiteral("] ") + ProjectSummaryText(found, false, false);
}

QString TDriveFrame::GetStateInfo(bool fallbackLanguage) const {
    QString info = fallbackLanguage ? fStateHintEnglish : fStateText.explanation;
    if (ProgressCount > 0 && ProgressCount < ProgressTotal)
        info += QStringLiteral("\n\n(") +
                MesgFormat(Msg::PercentDone, {qlonglong(ProgressCount * 100 / ProgressTotal)},
                           fallbackLanguage) +
                u')';
    return info;
}

QString TDriveFrame::DetailsText(bool details) const {
    QStringList parts;
    for (const QString& part :
         {GetStateInfo(false), GetDriveInfo(details, false), GetUsageInfo(details, false)}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString TDriveFrame::PanelHint() const {
    return DetailsText(true);
}

QString TDriveFrame::PanelCaption() const {
    return DetailsText(false).replace(u'\n', QStringLiteral(";\n"));
}

void TDriveFrame::StartChangeMonitor() {
    StopChangeMonitor();
    if (fRetired || Executing() || !CheckDriveSize())
        return;
    if (!QFileInfo(fDrive).isDir()) {
        AddLogMessage(fDrive + QStringLiteral(" does not exist to monitor for changes."));
        return;
    }
    QStringList folders{fDrive};
    for (int i = 0; i < folders.size(); ++i) {
        for (const QFileInfo& sub : QDir(folders.at(i))
                                        .entryInfoList(QDir::Dirs | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::NoSymLinks))
            folders << sub.filePath();
    }
    fChangeMonitor = new QFileSystemWatcher(this);
    fChangeMonitor->addPaths(folders);
    if (fChangeMonitor->directories().isEmpty()) {
        AddLogMessage(fDrive + QStringLiteral(" cannot be reached to monitor for changes."));
        StopChangeMonitor();
        return;
    }
    connect(fChangeMonitor, &QFileSystemWatcher::directoryChanged, this,
            &TDriveFrame::DriveChanged);
}

void TDriveFrame::StopChangeMonitor() {
    fChangeRecheck.stop();
    if (!fChangeMonitor)
        return;
    fChangeMonitor->disconnect(this);
    fChangeMonitor->deleteLater();
    fChangeMonitor = nullptr;
}

// A burst of changes (a folder deleted file by file) makes one verification, after it.
void TDriveFrame::DriveChanged() {
    if (fThread) {
        fChangedDuringJob = true;
        return;
    }
    if (!fChangeRecheck.isActive())
        LogMessage(QStringLiteral("Drive %1 change notification").arg(fDrive));
    fChangeRecheck.start();
}

void TDriveFrame::RecheckChangedDrive() {
    if (!fRetired && !fThread && !Executing() && CheckDriveOnline())
        VerifyDriveState();
}

void TDriveFrame::CloseDrive() {
    if (DriveIsCloseable())
        Q_EMIT CloseRequested();
}

void TDriveFrame::EjectDrive() {
    if (!DriveIsEjectable())
        return;
    StopChangeMonitor();
    ProgramLogJob job;
    try {
        EjectVolume(job, fDrive);
    } catch (const DriveError& error) {
        ShowErrorMesgText(error.Message());
    }
    Q_EMIT CloseRequested();
}

// A drive that went away leaves its mount folder behind, on the disk below: the log must
// not land there.
void TDriveFrame::WriteDeviceLogToDrive(bool online) {
    QSaveFile file(fDrive + DeviceLogFileName(fProject));
    const QByteArray text = fDeviceLog.join(u'\n').toUtf8() + '\n';
    if (!online || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size() ||
        !file.commit())
        LogMessage(QStringLiteral("Unable to write Log file to Drive %1 [FAILED]").arg(fDrive));
}

void TDriveFrame::Retire() {
    fRetired = true;
    fRecheck.stop();
    StopChangeMonitor();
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
