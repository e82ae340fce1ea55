#pragma once
// One destination of a copy or verify run from the command line: the drive's facts, the
// worker's reports and the drive's device log, kept the way a drive panel keeps them.
#include "copy/DriveFrameLink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

namespace talvo {
class TTalvoProject;
}

namespace talvo::cli {

class ConsoleDriveLink : public QObject, public TDriveFrameLink {
    Q_OBJECT
public:
    ConsoleDriveLink(const QString& drive, TTalvoProject* project);

    // Reads the drive's facts; false when it cannot be reached.
    bool CheckDriveSize();
    // note: a device-log line to write first (why a format became emptying).
    void StartJob(TDriveStates commands, const QString& note);

    const QString& Drive() const { return drive_; }
    bool IsVolumeRoot() const { return !mountPoint_.isEmpty(); }
    TDriveState State() const { return state_; }
    QString StateWord() const;
    int64_t Progress() const { return progressCount_; }
    int64_t ProgressTotal() const { return progressTotal_; }
    qint64 ElapsedMs() const { return started_.isValid() ? started_.elapsed() : 0; }
    qint64 JobMs() const { return jobMs_; }
    int32_t FileCount() const { return fileCount_; }
    int64_t UsedBytes() const { return usedBytes_; }
    const QStringList& DeviceLog() const { return deviceLog_; }

    QObject* Context() override { return this; }
    void SetDriveState(TDriveState state) override;
    void AddDriveWarning(TDriveWarning warning) override;
    void UpdateProgress(int64_t progressCount, int64_t progressTotal) override;
    void AddLogMessage(const QString& text) override;
    void AppendLogMessage(const QString& text) override;
    void AddMainLogMessage(const QString& text) override;
    bool CheckDriveOnline() override;
    int64_t DriveSize() const override { return driveSize_; }
    int64_t ProjectSizeOnDisk() const override { return projectSizeOnDisk_; }
    void ThreadDone(TDriveCopyThread& worker) override;

Q_SIGNALS:
    void Finished();

private:
    void LogStateLine(TDriveState requested);
    void WriteDeviceLog();

    QString drive_;
    TTalvoProject* project_;
    QString mountPoint_;
    QString driveRoot_;
    int64_t driveSize_ = 0;
    uint32_t clusterSize_ = 0;
    int64_t projectSizeOnDisk_ = 0;
    TDriveState state_ = dsUnknown;
    TDriveStates commands_;
    int64_t progressCount_ = 0;
    int64_t progressTotal_ = 0;
    QElapsedTimer started_;
    qint64 jobMs_ = 0;
    int32_t fileCount_ = 0;
    int64_t usedBytes_ = 0;
    QStringList deviceLog_;
};

} // namespace talvo::cli
