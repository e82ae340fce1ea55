/*
 * Stands in for a drive panel when copy or verify runs from the command line. CheckDriveSize reads
 * the drive's mount point, size, cluster size and the project's size on disk. StartJob hands these
 * to a TDriveCopyThread, which reports back through SetDriveState, UpdateProgress, the log methods
 * and ThreadDone. Messages collect in a timestamped device log. That log is written onto the drive
 * after a copy when settings ask, and then Finished is emitted.
 */
#include "cli/ConsoleDriveLink.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "copy/DriveCopyThread.h"
#include "copy/DriveStateText.h"
#include "copy/PlayerFiles.h"
#include "drivelist/DriveStateGroups.h"
#include "drives/DriveIdentity.h"
#include "drives/VolumeInfo.h"
#include "project/TalvoProject.h"

#include <QFileInfo>
#include <QSaveFile>

namespace talvo::cli {

ConsoleDriveLink::ConsoleDriveLink(const QString& drive, TTalvoProject* project)
    : drive_(drive), project_(project) {}

bool ConsoleDriveLink::CheckDriveSize() {
    const DriveIdentity identity = IdentifyDrive(drive_);
    mountPoint_ = identity.mountPoint;
    // Space and cluster size are read at the mount point when one was identified, else at
    // VolumeRoot of the drive path.
    driveRoot_ = mountPoint_.isEmpty() ? VolumeRoot(drive_) : mountPoint_;
    const std::optional<DriveSpace> space = GetDriveSpace(driveRoot_);
    // The drive counts as reachable only if its path is a folder, its space is known and its root
    // is not empty. Otherwise size, cluster size and project size all become 0 and the result is
    // false.
    const bool reachable = QFileInfo(drive_).isDir() && space && !driveRoot_.isEmpty();
    driveSize_ = reachable ? space->total : 0;
    clusterSize_ = reachable ? GetClusterSize(driveRoot_) : 0;
    // Depends on clusterSize_, so it must come after it.
    projectSizeOnDisk_ = project_ && reachable ? project_->SizeOnDisk(clusterSize_) : 0;
    return driveSize_ > 0;
}

void ConsoleDriveLink::StartJob(TDriveStates commands, const QString& note) {
    commands_ = commands;
    if (!note.isEmpty())
        AddLogMessage(note);
    // The timer starts before the worker, so ElapsedMs covers the whole job.
    started_.start();
    auto* worker = new TDriveCopyThread(this, drive_, driveRoot_, mountPoint_, commands, project_,
                                        clusterSize_);
    worker->StartJob();
}

QString ConsoleDriveLink::StateWord() const {
    const DriveStateContext context{drive_, commands_, project_ ? project_->FInitializeDrive : 0,
                                    project_ ? project_->FMaxDriveSize : 0};
    return StateText(state_, context, false).word;
}

void ConsoleDriveLink::SetDriveState(TDriveState state) {
    TDriveState stored = state;
    // A failure or an ended format may mean the drive went away.
    if ((state_ == dsFormatting || state == dsFailed) && !CheckDriveSize())
        stored = dsLost;
    state_ = stored;
    // Logs the requested state, not the stored one, so the time suffix follows what the worker
    // reported.
    LogStateLine(state);
}

void ConsoleDriveLink::LogStateLine(TDriveState requested) {
    const DriveStateContext context{drive_, commands_, project_ ? project_->FInitializeDrive : 0,
                                    project_ ? project_->FMaxDriveSize : 0};
    const DriveStateText english = StateText(state_, context, true);
    QString line = QStringLiteral("Drive %1 is %2").arg(drive_, english.word);
    const QString time = FormatElapsed(ElapsedMs(), false);
    // Example: dsFailed stored as dsLost still gets "after" plus the elapsed time. States that are
    // neither finished nor failed get no time.
    if (FinishedStates.Contains(requested))
        line += QStringLiteral(" in ") + time;
    else if (FailedStates.Contains(requested))
        line += QStringLiteral(" after ") + time;
    AddMainLogMessage(line + QStringLiteral(" - ") + english.explanation);
}

void ConsoleDriveLink::AddDriveWarning(TDriveWarning warning) {
    if (warning == dwOverSize)
        AddMainLogMessage(QStringLiteral("Drive %1: free space is below the project's warning "
                                         "level")
                              .arg(drive_));
}

void ConsoleDriveLink::UpdateProgress(int64_t progressCount, int64_t progressTotal) {
    progressCount_ = progressCount;
    progressTotal_ = progressTotal;
}

void ConsoleDriveLink::AddLogMessage(const QString& text) {
    deviceLog_.append(TimestampLine(text));
}

void ConsoleDriveLink::AppendLogMessage(const QString& text) {
    // Appending to an empty log first opens a timestamped line for the text to join.
    if (deviceLog_.isEmpty())
        deviceLog_.append(TimestampLine(QString()));
    deviceLog_.last() += text;
}

void ConsoleDriveLink::AddMainLogMessage(const QString& text) {
    AddLogMessage(text);
    LogMessage(text);
}

bool ConsoleDriveLink::CheckDriveOnline() {
    const bool wasVolume = !mountPoint_.isEmpty();
    // A drive that had a mount point and no longer has one counts as offline, even if its path is
    // still a readable folder.
    const bool online = CheckDriveSize() && (!wasVolume || !mountPoint_.isEmpty());
    if (!online) {
        state_ = dsRemoved;
        LogStateLine(dsRemoved);
    }
    return online;
}

void ConsoleDriveLink::ThreadDone(TDriveCopyThread& worker) {
    // Freezes the job time, while ElapsedMs keeps running.
    jobMs_ = ElapsedMs();
    fileCount_ = worker.DriveFileCount();
    usedBytes_ = worker.DriveUsed();
    // The device log is written only after jobs whose commands included copying.
    if (worker.Commands().Contains(dsCopying) && Settings().LogToDevice)
        WriteDeviceLog();
    Q_EMIT Finished();
}

void ConsoleDriveLink::WriteDeviceLog() {
    // QSaveFile replaces the file only on a successful commit, so a failed write leaves any
    // earlier log as it was.
    QSaveFile file(drive_ + DeviceLogFileName(project_));
    const QByteArray text = deviceLog_.join(u'\n').toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        LogMessage(QStringLiteral("Unable to write Log file to Drive %1 [FAILED]").arg(drive_));
}

} // namespace talvo::cli
