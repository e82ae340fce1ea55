#pragma once
// The worker of one job on one destination: format, format check, test, empty (or only the
// player's index files go) and copy, then the verification that decides the drive's final
// state. It reports to its panel only through hand-overs posted to the panel's thread.
#include "copy/BackgroundFlush.h"
#include "copy/DestinationVolume.h"
#include "copy/DriveState.h"
#include "copy/PanelReports.h"
#include "copy/SharedSourcePass.h"
#include "drives/DriveFacts.h"
#include "drives/DriveJob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace talvo {

class JobSteps;
class TDriveFrameLink;
class TTalvoProject;
class TSourceRec;
class TargetPathIndex;
class DriveTree;
class TargetFiles;
struct FoundTarget;
struct DriveEntry;

class TDriveCopyThread : public QThread, public DriveJob {
    Q_OBJECT
public:
    ~TDriveCopyThread() override;
    // AProject: the project as the job reads it, which no scan changes (null for a drive
    // without a project). AHashMethod: the program's hash method, which weighs whole-file
    // verification in the progress plan. Program settings belong to the panel's thread,
    // so the panel passes it.
    TDriveCopyThread(TDriveFrameLink* ADriveFrame, const QString& ADrivePath,
                     const QString& ADriveRoot, const QString& AMountPoint,
                     TDriveStates ADriveStates, std::shared_ptr<const TTalvoProject> AProject,
                     uint32_t AClusterSize, int AHashMethod);

    // Starts the job; when it ends, the panel's ThreadDone runs on the panel's thread
    // (unless detached) and the worker deletes itself.
    void StartJob();
    // How a copy shares the reading of the source with the other drives that copy the
    // same project; set before the job starts.
    void SetSourcePassOptions(const SourcePassOptions& options) { fSourcePassOptions = options; }
    // How long log lines and progress may wait before they are handed to the panel.
    void SetReportInterval(int milliseconds) { fReports.SetInterval(milliseconds); }
    // Tells the worker to stop.
    void Terminate();
    // The worker makes no further call into its panel, then stops.
    void Detach();
    bool Terminated() const { return fTerminated.load(); }
    // Workers whose job has not ended yet, detached ones included.
    static int RunningCount();
    bool Detached() const { return fDetached.load(); }

    // The scan's results, read by the panel when the job has ended.
    int32_t DriveDirCount() const { return FDriveDirCount; }
    int32_t DriveFileCount() const { return FDriveFileCount; }
    int64_t DriveUsed() const { return FDriveUsed; }
    int64_t DriveUsedOnDisk() const { return FDriveUsedOnDisk; }
    int64_t DriveToBeKept() const { return FDriveToBeKept; }
    int64_t DriveToBeKeptOnDisk() const { return FDriveToBeKeptOnDisk; }
    TDriveStates Commands() const { return FDriveStates; }
    TDriveState LastState() const { return FDriveState; }
    int32_t ErrorCode() const { return FErrorCode; }
    // The drive as the job left it: nothing when it is gone.
    std::optional<DriveFacts> FinalLook() const;
    // The job's steps in the order they run, as planned when it started.
    QStringList StepNames() const { return fStepNames; }

    // DriveJob, for the format and label operations.
    bool StopRequested() const override { return Terminated(); }
    void PumpMessages() override;
    void Log(const QString& text, int errorCode = -1) override;

protected:
    void run() override;

private:
    // Reporting
    void ChangeState(TDriveState state);
    void AddWarning(TDriveWarning warning);
    void ReportProgress();
    void AddProgress(int64_t units);
    void CopyProgress(int64_t fileBytes, int64_t bytesDone);
    void SetError(int errorCode);
    void LogDevice(const QString& text, int code, bool append);
    void LogMain(const QString& text, int code);
    void LogMatch(const QString& text, bool ok);
    void ReportException(const std::exception& error);
    // Runs f later on the panel's thread; nothing once detached.
    void HandOver(std::function<void()> f);
    // The same, after the reports that wait.
    void OnPanelThread(std::function<void()> f);
    void DeliverReportsWhenDue();
    void DeliverReports();

    // Job
    void Execute();
    JobSteps PlanJob();
    void RefuseUnreadSource();
    int64_t FormatUnits() const;
    int64_t EmptyingUnits() const;
    int64_t CopyUnits() const;
    int64_t VerifyUnits() const;
    void ReportStop();
    void VerifyWhileDestinationStays();
    std::optional<DriveFacts> LookAtDestination() const;
    void TestDrive();
    void WriteTestFile(const QString& testFile, const QByteArray& content);
    void FormatDrive();
    bool WaitForFormatSlot();
    void CheckFormat();
    void EmptyDrive();
    void EmptyDir(const DriveTree& tree, const QByteArray& folder, bool leaveRootFiles);
    void EmptyFolderEntry(const DriveTree& tree, const DriveEntry& folder);
    // Logs what could not be done on a line of its own, then fails with the error.
    void FailWithLine(const QString& line, int error);
    int32_t CountDirs(const DriveTree& tree, const QByteArray& folder) const;
    void RemovePlayerIndexFiles(const DriveTree& tree, const QByteArray& folder);

    // Copy
    void CopyProject();
    bool DestinationOnSourceVolume() const;
    bool ForceTargetDir(const QString& folder);
    bool FolderOnDestination(const QString& path);
    void NoteDestinationVolume();
    bool DestinationStays();
    bool ShouldCopy(int index, const QString& target);
    bool CopyItem(const QString& label, int index);
    void LogCopyTotals(qint64 elapsedMs);
    void LabelVolume();
    void MoveDestination(const QString& root);
    bool AwaitFlush();

    // Verify
    void ScanDrive();
    void ScanDir(const DriveTree& tree, const QByteArray& folder);
    void VerifyDrive();
    bool ReportDriveLevelState();
    bool ReportContentState(int64_t driveSize, int64_t needed);
    bool CountsMatch() const;
    bool VerifyItems();
    bool CheckTargetDir(int index, const TargetFiles& targets, bool logging);
    bool VerifyItem(int index, const QString& target, TargetFiles& targets, bool logging);
    bool CheckTargetTime(const TSourceRec& item, const QDateTime& targetTime, bool logging);
    bool CheckTargetContent(int index, const QString& target, FoundTarget found, bool logging);
    std::optional<QString> TargetHash(int index, const QString& target, FoundTarget found);
    bool CheckExtraFiles(const DriveTree& tree, const QByteArray& folder);
    bool IsProjectPath(const QString& relativePath) const;
    bool IsProjectDir(const QString& relativePath) const;
    bool MayExist() const;
    const TargetPathIndex& ProjectPaths() const;
    bool FormatIsRight() const;

    TDriveFrameLink* DriveFrame;
    QString DrivePath;
    QString DriveRoot;
    QString MountPoint;
    bool FDriveOnline = false;
    TDriveState FDriveState = dsUnknown;
    TDriveStates FDriveStates;
    TDriveWarning FDriveWarning = dwOverSize;
    std::shared_ptr<const TTalvoProject> fSnapshot;
    const TTalvoProject* FProject;
    int64_t ProgressCount = 0;
    int64_t ProgressTotal = 0;
    int32_t FDriveDirCount = 0;
    int32_t FDriveFileCount = 0;
    int64_t FDriveUsed = 0;
    int64_t FDriveUsedOnDisk = 0;
    int64_t FDriveToBeKept = 0;
    int64_t FDriveToBeKeptOnDisk = 0;
    QString FActualFileSystem;
    uint32_t FActualClusterSize = 0;
    uint32_t FClusterSize;
    int32_t FErrorCode = 0;
    QString FErrorMsg;
    int64_t FFormatStartCount = 0;
    int64_t ProgressItemPart = 0;
    int64_t ProgressItemWhole = 0;
    // The volume under the destination once any format is done.
    DestinationVolume fDestinationVolume;
    // The panel's drive size and project size on disk, as it last told them: read at the
    // start and with every online check, never behind the panel's back.
    int64_t fDriveSize = 0;
    int64_t fProjectSizeOnDisk = 0;
    int fHashMethod;
    // Made on the panel's thread: the summary reads the program's language and settings.
    QString fOptionsText;
    QStringList fStepNames;
    // Written by the worker as it ends, read by the panel once it has ended: the lock
    // orders the two for every reader, the thread checker among them.
    mutable std::mutex fFinalLookMutex;
    std::optional<DriveFacts> fFinalLook;

    PanelReports fReports;
    // The copy's pages on their way to the medium while the verification reads names and
    // sizes; no state is reported and no content read before they are there.
    BackgroundFlush fFlush;
    bool fVolumeCacheDropped = false;
    SourcePassOptions fSourcePassOptions;
    // The copy's seat in the source reading it shares, from the job's start to the copy's end.
    std::unique_ptr<SourcePassMember> fSourcePass;
    // Built on first use: only the scan and the extra-file check need it.
    mutable std::unique_ptr<TargetPathIndex> fProjectPaths;
    bool fPanelHasThread = false; // set before the thread starts
    std::atomic<bool> fTerminated{false};
    std::atomic<bool> fDetached{false};
};

} // namespace talvo
