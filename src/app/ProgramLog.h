#pragma once
// The program log: one list of time-stamped lines per run, each line appended to
// {UserData}/TalvoCopy <start time>.log as it is logged, so that the file holds the run
// however it ends; a line with "[FAILED]" is synced to the disk at once.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace talvo {

void StartProgramLog(const QDateTime& startTime = QDateTime::currentDateTime());
void EndProgramLog();

void LogMessage(const QString& text);
void LogDebug(const QString& text);
// Makes what the file holds reach the disk (after each drive job, and at the end).
void FlushProgramLog();

// Negative code: text unchanged; 0: " [OK]"; positive: " [FAILED] - Error n - " and the
// system's text for errno n.
QString ResultSuffix(const QString& text, int errorCode);
QString TimestampLine(const QString& text);

QStringList ProgramLogLines();
// Every line added is announced by Events().ProgramLogLineAdded (the station prints them,
// the main window shows them).
QString ProgramLogPath();

} // namespace talvo
