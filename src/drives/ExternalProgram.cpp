#include "drives/ExternalProgram.h"

#include "drives/DriveJob.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

namespace talvo {

namespace {

constexpr int kRunningPollMs = 50;
constexpr int kExitPollMs = 500;
constexpr int kStopGraceMs = 15000;
// The codes the log has always shown for a wait that timed out and a process still active.
constexpr int kWaitTimedOutCode = 258;
constexpr int kStillActiveCode = 259;
// Enough of the end of the error output to hold the line that explains a failure.
constexpr qint64 kErrorTailBytes = 4096;

bool NeedsQuotes(const QString& argument) {
    return argument.isEmpty() || std::ranges::any_of(argument, [](QChar c) { return c.isSpace(); });
}

QString ExecText(const QString& program, const QStringList& arguments) {
    return "Exec '" + program + "' '" + CommandLineText(arguments) + "'";
}

// QProcess does not pass on the errno of a failed start, so the program file tells it.
int StartFailureCode(const QString& program) {
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return ENOENT;
    if (file.isDir() || !file.isExecutable())
        return EACCES;
    return EIO;
}

// The program runs unattended: a question it asks reads end-of-file instead of waiting for
// ever, and its output goes nowhere, since a helper that daemonises must never hold a pipe
// of ours. Standard error goes to a file so a failure can be explained.
bool Start(QProcess& process, const QString& program, const QStringList& arguments,
           QTemporaryFile& errorOutput) {
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(errorOutput.open() ? errorOutput.fileName()
                                                    : QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForStarted(-1);
}

bool HasEnded(QProcess& process) {
    // A zero wait lets the process object take note of an exit that has already happened.
    process.waitForFinished(0);
    return process.state() == QProcess::NotRunning;
}

// True when the process ended; false when the stop request ended the wait first. QProcess
// reports no failed wait other than a timeout, so there is no third way out.
bool WaitUntilEndedOrStopped(DriveJob& job, QProcess& process) {
    do {
        process.waitForFinished(kRunningPollMs);
        job.PumpMessages();
    } while (process.state() != QProcess::NotRunning && !job.StopRequested());
    return process.state() == QProcess::NotRunning;
}

// Shell convention: a process ended by a signal reports 128 + the signal, which Qt keeps in
// exitCode() on Unix.
int ExitCode(const QProcess& process) {
    return process.exitStatus() == QProcess::CrashExit ? 128 + process.exitCode()
                                                       : process.exitCode();
}

int ExitCodeAfterGrace(DriveJob& job, QProcess& process, const QString& execText) {
    if (WaitForExit(job, process, kStopGraceMs))
        return ExitCode(process);
    job.Log(execText + " Terminated after 15 seconds");
    return kStillActiveCode;
}

QString LastNonEmptyLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    const auto line = std::find_if(lines.rbegin(), lines.rend(), [](const QByteArray& candidate) {
        return !candidate.trimmed().isEmpty();
    });
    return line == lines.rend() ? QString() : QString::fromLocal8Bit(line->trimmed());
}

QByteArray ErrorOutputTail(QTemporaryFile& errorOutput) {
    if (!errorOutput.isOpen() ||
        !errorOutput.seek(std::max<qint64>(0, errorOutput.size() - kErrorTailBytes)))
        return {};
    return errorOutput.readAll();
}

void LogErrorOutput(DriveJob& job, const QString& program, QTemporaryFile& errorOutput) {
    const QString line = LastNonEmptyLine(ErrorOutputTail(errorOutput));
    if (!line.isEmpty())
        job.Log("Exec '" + program + "' said: " + line);
}

} // namespace

QString CommandLineText(const QStringList& arguments) {
    QStringList shown;
    for (const QString& argument : arguments)
        shown << (NeedsQuotes(argument) ? '"' + argument + '"' : argument);
    return shown.join(u' ');
}

bool ExecAndWait(DriveJob& job, const QString& program, const QStringList& arguments) {
    const QString execText = ExecText(program, arguments);
    QTemporaryFile errorOutput;
    QProcess process;
    if (!Start(process, program, arguments, errorOutput)) {
        job.Log(execText, StartFailureCode(program));
        return false;
    }
    if (!WaitUntilEndedOrStopped(job, process))
        job.Log(execText + " WaitForSingleObject [FAILED] Error " +
                QString::number(kWaitTimedOutCode));
    const int exitCode = ExitCodeAfterGrace(job, process, execText);
    if (exitCode == 0)
        return true;
    job.Log(execText + " [FAILED] Return Code " + QString::number(static_cast<unsigned>(exitCode)));
    LogErrorOutput(job, program, errorOutput);
    return false;
}

bool WaitForExit(DriveJob& job, QProcess& process, int limitMs) {
    for (int remainingMs = limitMs; !HasEnded(process); remainingMs -= kExitPollMs) {
        if (remainingMs <= 0) {
            process.kill();
            // SIGKILL cannot be refused; a process stuck in the kernel ends with its I/O, and
            // the device is not free before that anyway.
            process.waitForFinished(-1);
            return false;
        }
        job.Pause(kExitPollMs);
        job.PumpMessages();
    }
    return true;
}

} // namespace talvo
