#pragma once
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

namespace talvo::test {

// A station process whose output is read as it comes.
class StationProcess {
public:
    StationProcess(const QString& program, const QStringList& arguments) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, arguments);
    }
    ~StationProcess() {
        process_.kill();
        process_.waitForFinished();
    }
    // Waits until a line of the output contains text.
    bool WaitFor(const QString& text, int seconds = 60) {
        const QDeadlineTimer deadline(seconds * 1000);
        while (!output_.contains(text)) {
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(200);
            output_ += QString::fromUtf8(process_.readAll());
        }
        return true;
    }
    // SIGTERM, then the exit code; -1 when it does not end in time.
    int Stop(int seconds) {
        process_.terminate();
        if (!process_.waitForFinished(seconds * 1000))
            return -1;
        output_ += QString::fromUtf8(process_.readAll());
        return process_.exitCode();
    }
    // SIGKILL: the process gets no chance to write anything more.
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    const QString& Output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

} // namespace talvo::test
