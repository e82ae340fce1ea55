#pragma once
// Programs run as an operator runs them: a real process, its exit code and what it
// printed. RunCli runs the command-line tool of this build.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace talvo::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline CliRun RunCli(const QStringList& arguments) {
    return RunProgram(QStringLiteral(TALVO_CLI_PATH), arguments);
}

} // namespace talvo::test
