#pragma once
// What a drive worker tells the panel that owns its job. The worker posts these from its
// own thread through TDriveCopyThread's hand-over and goes on, so each runs later on the
// thread of Context(), in the order posted; an implementation never needs a lock for them.
#include "copy/DriveState.h"
#include "drives/DriveFacts.h"

#include <QString>
#include <cstdint>
#include <optional>

class QObject;

namespace talvo {

class TDriveCopyThread;

class TDriveFrameLink {
public:
    virtual ~TDriveFrameLink() = default;

    // The object whose thread runs the calls; null: the worker's own thread.
    virtual QObject* Context() = 0;

    virtual void SetDriveState(TDriveState state) = 0;
    virtual void AddDriveWarning(TDriveWarning warning) = 0;
    virtual void UpdateProgress(int64_t progressCount, int64_t progressTotal) = 0;
    // A new time-stamped line of the device log.
    virtual void AddLogMessage(const QString& text) = 0;
    // Text joined to the last device-log line.
    virtual void AppendLogMessage(const QString& text) = 0;
    // A line of the device log and of the program log.
    virtual void AddMainLogMessage(const QString& text) = 0;
    // The worker looked at the drive: nothing when it is gone.
    virtual void DriveLooked(const std::optional<DriveFacts>& facts) = 0;
    // The volume came back at another folder: the UDisks2 service mounts a volume at a
    // folder named after its label, so a new label moves it.
    virtual void DriveMoved(const QString& root) = 0;

    // Read when the job starts, on the panel's thread.
    virtual int64_t DriveSize() const = 0;
    virtual int64_t ProjectSizeOnDisk() const = 0;

    // The worker's end, on the Context() thread; the worker is deleted right after.
    virtual void ThreadDone(TDriveCopyThread& worker) = 0;
};

} // namespace talvo
