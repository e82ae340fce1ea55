#pragma once
// A drive job for tests: records what the code under test asks of it. Pauses are counted
// and cost no time unless a real pause is set, so long grace times run in an instant.
#include "app/ProgramLog.h"
#include "drives/DriveJob.h"

#include <QStringList>
#include <QThread>
#include <string>

namespace talvo::test {

class RecordingJob : public DriveJob {
public:
    // The job reports a stop once this many PumpMessages calls have been made.
    void StopAfterPumps(int pumps) { stopAfterPumps_ = pumps; }
    void SleepInPause(int milliseconds) { realPauseMs_ = milliseconds; }

    bool StopRequested() const override {
        return stopAfterPumps_ >= 0 && pumps_ >= stopAfterPumps_;
    }
    void PumpMessages() override { ++pumps_; }
    void Log(const QString& text, int errorCode = -1) override {
        lines_ << ResultSuffix(text, errorCode);
    }
    void Pause(int milliseconds) override {
        ++pauses_;
        pausedMs_ += milliseconds;
        QThread::msleep(static_cast<unsigned long>(realPauseMs_));
    }

    const QStringList& Lines() const { return lines_; }
    std::string Text() const { return lines_.join(u'\n').toStdString(); }
    int Pumps() const { return pumps_; }
    int Pauses() const { return pauses_; }
    int PausedMs() const { return pausedMs_; }

private:
    int stopAfterPumps_ = -1;
    int realPauseMs_ = 0;
    QStringList lines_;
    int pumps_ = 0;
    int pauses_ = 0;
    int pausedMs_ = 0;
};

} // namespace talvo::test
