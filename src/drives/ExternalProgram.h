#pragma once
// Runs the tools a drive job needs (format and label programs) without a shell, so text
// from a project or a device can never change what a command does. The job is kept
// responsive while it waits, and a job told to stop gives the program a grace time to end.
#include <QString>
#include <QStringList>

class QProcess;

namespace talvo {

class DriveJob;

// The arguments as one line for the log: joined with single spaces, an argument that is
// empty or holds white space shown in double quotes.
QString CommandLineText(const QStringList& arguments);

// Runs program with arguments; true when it started and ended with exit code 0.
bool ExecAndWait(DriveJob& job, const QString& program, const QStringList& arguments);

// True when the process has ended within limitMs; otherwise it is killed and false returned.
bool WaitForExit(DriveJob& job, QProcess& process, int limitMs);

} // namespace talvo
