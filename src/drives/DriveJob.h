#pragma once
// What an operation that changes a drive needs from the job that runs it: whether the
// job was told to stop, a way to keep events flowing while it waits, and the drive's log.
// The drive worker implements it; the command-line tool and tests use ProgramLogJob.
#include <QString>
#include <QStringList>

namespace talvo {

class DriveJob {
public:
    virtual ~DriveJob() = default;

    virtual bool StopRequested() const = 0;
    // Called between short waits so the job's own queued events are handled.
    virtual void PumpMessages() = 0;
    // One line for the drive's log, with ResultSuffix applied to errorCode.
    virtual void Log(const QString& text, int errorCode = -1) = 0;
    // The waits between polls; a test may shorten them.
    virtual void Pause(int milliseconds);
};

// Writes to the program log and never stops.
class ProgramLogJob : public DriveJob {
public:
    bool StopRequested() const override { return false; }
    void PumpMessages() override {}
    void Log(const QString& text, int errorCode = -1) override;
};

// Keeps the lines for the program log, to be written on the thread that started the job
// once it has ended; never stops.
class LogLinesJob : public DriveJob {
public:
    bool StopRequested() const override { return false; }
    void PumpMessages() override {}
    void Log(const QString& text, int errorCode = -1) override;

    QStringList lines;
};

} // namespace talvo
