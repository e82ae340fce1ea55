#include "copy/DriveCopyThread.h"

#include "app/ProgramLog.h"
#include "copy/DriveFrameLink.h"
#include "copy/DriveListing.h"
#include "copy/JobSteps.h"
#include "copy/ProgressUnits.h"
#include "copy/TargetPathIndex.h"
#include "copy/WorkerErrors.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/MessageDialogs.h"

#include <sys/resource.h>
#include <unistd.h>

namespace talvo {

namespace {

std::atomic<int> g_runningWorkers{0};
constexpr int kWorkerNiceness = 10;

} // namespace

TDriveCopyThread::TDriveCopyThread(TDriveFrameLink* ADriveFrame, const QString& ADrivePath,
                                   const QString& ADriveRoot, const QString& AMountPoint,
                                   TDriveStates ADriveStates,
                                   std::shared_ptr<const TTalvoProject> AProject,
                                   uint32_t AClusterSize, int AHashMethod)
    : DriveFrame(ADriveFrame), DrivePath(ADrivePath), DriveRoot(ADriveRoot),
      MountPoint(AMountPoint), FDriveStates(ADriveStates), fSnapshot(std::move(AProject)),
      FProject(fSnapshot.get()), FClusterSize(AClusterSize), fHashMethod(AHashMethod) {}

TDriveCopyThread::~TDriveCopyThread() = default;

void TDriveCopyThread::StartJob() {
    fDriveSize = DriveFrame->DriveSize();
    fProjectSizeOnDisk = DriveFrame->ProjectSizeOnDisk();
    if (FProject && FDriveStates.Contains(dsCopying))
        fOptionsText = ProjectOptionsText(*FProject, false, false);
    QObject* context = DriveFrame->Context();
    fPanelHasThread = context != nullptr;
    connect(this, &QThread::finished, context ? context : this, [this] {
        if (!Detached())
            DriveFrame->ThreadDone(*this);
    });
    // Connected to the worker itself, so that it goes also when its panel went first.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // The seat is taken at once, so that the drives started together wait for each other's
    // copy; taken here, the pass's reader does not inherit the worker's lower priority: every
    // drive waits for it.
    if (FProject && FDriveStates.Contains(dsCopying) && fSourcePassOptions.windowBytes > 0)
        fSourcePass = std::make_unique<SourcePassMember>(
            SharedSourcePass::ForProject(fSnapshot, fSourcePassOptions),
            [this] { return Terminated(); });
    ++g_runningWorkers;
    start();
}

void TDriveCopyThread::Terminate() {
    fTerminated = true;
}

void TDriveCopyThread::Detach() {
    fDetached = true;
    Terminate();
}

// The call goes through the worker object itself, which lives on the panel's thread until
// the job has ended: the panel may be freed at any moment, but only on its own thread and
// after it has detached the worker, which the call checks there. The worker does not wait
// for it, so a panel's thread that is busy for a moment holds up no drive.
void TDriveCopyThread::HandOver(std::function<void()> f) {
    if (Detached())
        return;
    if (!fPanelHasThread || thread() == QThread::currentThread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, f = std::move(f)] {
            if (!Detached())
                f();
        },
        Qt::QueuedConnection);
}

// What waits in the reports goes first, so the panel sees everything in order.
void TDriveCopyThread::OnPanelThread(std::function<void()> f) {
    HandOver([this, reports = fReports.Take(), f = std::move(f)] {
        reports.DeliverTo(*DriveFrame);
        f();
    });
}

void TDriveCopyThread::DeliverReportsWhenDue() {
    if (fReports.IsDue())
        DeliverReports();
}

void TDriveCopyThread::DeliverReports() {
    if (!fReports.IsEmpty())
        HandOver([this, reports = fReports.Take()] { reports.DeliverTo(*DriveFrame); });
}

void TDriveCopyThread::ChangeState(TDriveState state) {
    if (Detached() || (state == FDriveState && state != dsDriveTooBig))
        return;
    // A failure is the job's last word. Verifying is the one state that may show while
    // what was copied is still on its way to the medium.
    if (FDriveState == dsFailed || (state != dsVerifying && !AwaitFlush()))
        return;
    FDriveState = state;
    OnPanelThread([this, state] { DriveFrame->SetDriveState(state); });
}

void TDriveCopyThread::AddWarning(TDriveWarning warning) {
    FDriveWarning = warning;
    OnPanelThread([this, warning] { DriveFrame->AddDriveWarning(warning); });
}

void TDriveCopyThread::ReportProgress() {
    fReports.SetProgress(ProgressCount + ProgressItemPart, ProgressTotal);
    DeliverReportsWhenDue();
}

void TDriveCopyThread::AddProgress(int64_t units) {
    ProgressItemPart = 0;
    ProgressCount += units;
    ReportProgress();
}

void TDriveCopyThread::CopyProgress(int64_t fileBytes, int64_t bytesDone) {
    ProgressItemPart = fileBytes > 0 ? bytesDone * ProgressItemWhole / fileBytes : 0;
    ReportProgress();
}

void TDriveCopyThread::SetError(int errorCode) {
    if (errorCode <= 0 || (errorCode == kRequestAborted && Terminated()))
        return;
    FErrorCode = errorCode;
    LogDevice(QString(), errorCode, true);
    ChangeState(dsFailed);
    Terminate();
}

// Log lines are read by people: a file name in no valid UTF-8 is written readably.
void TDriveCopyThread::LogDevice(const QString& text, int code, bool append) {
    if (Detached())
        return;
    FErrorMsg = ResultSuffix(ReadableName(text), code);
    if (FErrorMsg.isEmpty())
        return;
    if (append)
        fReports.AppendToLine(FErrorMsg);
    else
        fReports.AddLine(FErrorMsg);
    DeliverReportsWhenDue();
}

void TDriveCopyThread::LogMain(const QString& text, int code) {
    if (Detached())
        return;
    FErrorMsg = ResultSuffix(ReadableName(text), code);
    if (!FErrorMsg.isEmpty())
        OnPanelThread([this, text = FErrorMsg] { DriveFrame->AddMainLogMessage(text); });
}

void TDriveCopyThread::LogMatch(const QString& text, bool ok) {
    if (!ok)
        LogDevice(text + QStringLiteral(" [UNMATCHED]"), -1, true);
    else if (text.isEmpty())
        LogDevice(QString(), 0, true);
}

// A long operation (a format) waits in a loop: the panel hears of it meanwhile.
void TDriveCopyThread::PumpMessages() {
    DeliverReportsWhenDue();
}

void TDriveCopyThread::Log(const QString& text, int errorCode) {
    LogMain(text, errorCode);
}

void TDriveCopyThread::ReportException(const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    OnPanelThread([message] { ShowErrorMesgText(message); });
}

// The drive where the job has it now; its USB details are the panel's, which keeps them.
std::optional<DriveFacts> TDriveCopyThread::LookAtDestination() const {
    return LookAtDrive({DrivePath, DriveRoot, !MountPoint.isEmpty(), false});
}

int TDriveCopyThread::RunningCount() {
    return g_runningWorkers.load();
}

// Workers hash and copy below the window's priority: with more drives than cores the
// window still answers at once, and the drives share what is left.
void TDriveCopyThread::run() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
    Execute();
    --g_runningWorkers;
}

void TDriveCopyThread::Execute() {
    try {
        const JobSteps steps = PlanJob();
        fStepNames = steps.Names();
        ProgressTotal = steps.TotalWeight();
        steps.Run([this] { return Terminated(); });
        AwaitFlush();
    } catch (const std::exception& error) {
        ReportException(error);
    }
    // A job that ended before its copy (or instead of it) holds up no other drive.
    fSourcePass.reset();
    if (!Detached()) {
        std::optional<DriveFacts> look = LookAtDestination();
        const std::lock_guard lock(fFinalLookMutex);
        fFinalLook = std::move(look);
    }
    DeliverReports();
}

std::optional<DriveFacts> TDriveCopyThread::FinalLook() const {
    const std::lock_guard lock(fFinalLookMutex);
    return fFinalLook;
}

JobSteps TDriveCopyThread::PlanJob() {
    const bool copies = FProject && FDriveStates.Contains(dsCopying);
    const bool formats = FDriveStates.Contains(dsFormatting);
    const bool empties =
        formats || FDriveStates.Contains(dsDeletingDirs) || FDriveStates.Contains(dsEmptying);
    JobSteps steps;
    // Nothing is written, and nothing verified against a list that lacks files.
    if (FProject && !FProject->FSourceReadFailures.empty())
        steps.Add({QStringLiteral("source check"), 0, [this] { RefuseUnreadSource(); }});
    if (copies)
        steps.Add({QStringLiteral("project options"), 0, [this] { LogMain(fOptionsText, -1); }});
    steps.Add({QStringLiteral("start"), kStartUnits, [this] { AddProgress(kStartUnits); }});
    if (formats)
        steps.Add({QStringLiteral("format"), FormatUnits(), [this] { FormatDrive(); }});
    // Also after a stop during the format: a volume that did not come back must be noticed.
    steps.Add({QStringLiteral("destination volume"), 0, [this] { NoteDestinationVolume(); }, true});
    steps.Add({QStringLiteral("format check"), 0, [this] { CheckFormat(); }});
    if (FDriveStates.Contains(dsTesting))
        steps.Add({QStringLiteral("drive test"), kTestUnits, [this] { TestDrive(); }});
    // The test runs on the freshly formatted drive, and what a format left is emptied too.
    if (empties)
        steps.Add(
            {QStringLiteral("emptying"), formats ? 0 : EmptyingUnits(), [this] { EmptyDrive(); }});
    else if (copies)
        steps.Add({QStringLiteral("player index files"), 0,
                   [this] { RemovePlayerIndexFiles(DriveTree(DrivePath), QByteArray()); }});
    // The kernel copies within one volume without the bytes passing through here: that
    // costs less than any sharing.
    if (copies && DestinationOnSourceVolume())
        fSourcePass.reset();
    if (copies)
        steps.Add({QStringLiteral("copy"), CopyUnits(), [this] { CopyProject(); }});
    steps.Add({QStringLiteral("stop report"), 0, [this] { ReportStop(); }, true});
    // A stopped job still reports what is on the drive.
    steps.Add({QStringLiteral("verification"), kDriveCheckUnits + VerifyUnits(),
               [this] { VerifyWhileDestinationStays(); }, true});
    return steps;
}

// Part of the project's source could not be read when it was scanned: its list lacks what
// was there, so no copy or verification against it can be complete.
void TDriveCopyThread::RefuseUnreadSource() {
    const SourceReadFailure& failure = FProject->FSourceReadFailures.front();
    LogMain(QStringLiteral("Project \"%1\" source %2 cannot be read")
                .arg(FProject->FProjectTitle, failure.path),
            -1);
    SetError(failure.error);
}

int64_t TDriveCopyThread::FormatUnits() const {
    return FProject && FProject->FInitializeDrive == DriveInitialization::FullFormat
               ? fDriveSize / kFullFormatBytesPerUnit
               : kQuickFormatUnits;
}

int64_t TDriveCopyThread::EmptyingUnits() const {
    return kEmptyFolderUnits * (int64_t(CountDirs(DriveTree(DrivePath), QByteArray())) + 1);
}

int64_t TDriveCopyThread::CopyUnits() const {
    int64_t units = 0;
    for (const auto& item : FProject->FSourceList)
        units += item->ProgressForCopy();
    return units;
}

int64_t TDriveCopyThread::VerifyUnits() const {
    if (!FProject || !FDriveStates.Contains(dsVerifying))
        return 0;
    int64_t units = 0;
    for (const auto& item : FProject->FSourceList)
        units += item->ProgressForVerify(FProject->FVerifyFileHash, fHashMethod);
    return units;
}

void TDriveCopyThread::ReportStop() {
    if (Terminated())
        LogMain(QStringLiteral("Drive %1 Process Terminated").arg(DrivePath), -1);
}

// A stopped job may have been stopped because its drive was pulled: the folder left behind
// is not the drive.
void TDriveCopyThread::VerifyWhileDestinationStays() {
    if (FDriveState != dsFailed && !Detached() && DestinationStays())
        VerifyDrive();
}

} // namespace talvo
