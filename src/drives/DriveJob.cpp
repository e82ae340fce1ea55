/*
 * Holds the default wait and two log sinks: one writes each line to the program log at once, the
 * other collects lines to be written later.
 */
#include "drives/DriveJob.h"

#include "app/ProgramLog.h"

#include <QThread>

namespace talvo {

void DriveJob::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void ProgramLogJob::Log(const QString& text, int errorCode) {
    LogMessage(ResultSuffix(text, errorCode));
}

void LogLinesJob::Log(const QString& text, int errorCode) {
    lines << ResultSuffix(text, errorCode);
}

} // namespace talvo
