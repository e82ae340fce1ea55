#include "app/ProgramLog.h"

#include "app/ProgramSettings.h"
#include "support/FailureText.h"
#include "support/FileNameBytes.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/Hooks.h"
#include "support/ProgramEvents.h"

#include <QMutex>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {

namespace {

struct ProgramLogState {
    QMutex mutex;
    std::optional<QStringList> lines; // exists only while the log runs
    QString path;
    int fd = -1; // the file, open for appending once the first line is written
    bool lastWriteFailed = false;
};

ProgramLogState& State() {
    static ProgramLogState state;
    return state;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void CloseFile(ProgramLogState& s) {
    if (s.fd >= 0)
        close(s.fd);
    s.fd = -1;
}

// The file gets every line as it is logged, so that it is complete whatever way the
// program ends. A file deleted while the program runs is written anew, whole.
bool AppendToFile(ProgramLogState& s, const QString& line) {
    struct stat facts {};
    if (s.fd >= 0 && (fstat(s.fd, &facts) != 0 || facts.st_nlink == 0))
        CloseFile(s);
    if (s.fd >= 0)
        return WriteAll(s.fd, (line + u'\n').toUtf8());
    s.fd = open(EncodeFileName(s.path).constData(),
                O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    return s.fd >= 0 && WriteAll(s.fd, (s.lines->join(u'\n') + u'\n').toUtf8());
}

// After a write (error 0 when it worked): a failure adds one line saying so, without
// writing again, so that a log that cannot be written never loops on its own failure.
// Returns that line, for the listener, when one was added.
std::optional<QString> NoteWriteResult(ProgramLogState& s, int error) {
    const bool firstFailure = error != 0 && !s.lastWriteFailed;
    s.lastWriteFailed = error != 0;
    if (error != 0)
        CloseFile(s);
    if (!firstFailure)
        return std::nullopt;
    const QString line = TimestampLine(
        QStringLiteral("ERROR: Cannot write the program log %1: %2").arg(s.path, ErrnoText(error)));
    s.lines->append(line);
    return line;
}

// Appends the last line of the list, and with sync makes the file reach the disk.
std::optional<QString> WriteFile(ProgramLogState& s, bool sync) {
    if (!s.lines || s.path.isEmpty() || s.lines->isEmpty())
        return std::nullopt;
    const bool written = AppendToFile(s, s.lines->last()) && (!sync || fdatasync(s.fd) == 0);
    return NoteWriteResult(s, written ? 0 : errno);
}

// Announces lines outside the log's lock, so a listener may log in turn.
void Tell(const QStringList& lines) {
    for (const QString& line : lines)
        Q_EMIT Events().ProgramLogLineAdded(line);
}

// Makes the file reach the disk; at the end of the log also closes it and releases the
// list.
void SyncAndTell(bool end) {
    ProgramLogState& s = State();
    std::optional<QString> error;
    {
        QMutexLocker lock(&s.mutex);
        if (s.fd >= 0)
            error = NoteWriteResult(s, fdatasync(s.fd) == 0 ? 0 : errno);
        if (end) {
            CloseFile(s);
            s.lines.reset();
            s.path.clear();
        }
    }
    if (error)
        Tell({*error});
}

QString VersionLine(const QString& what) {
    return AppTitle() + u' ' + ProgramVersion() + what;
}

} // namespace

void StartProgramLog(const QDateTime& startTime) {
    {
        ProgramLogState& s = State();
        QMutexLocker lock(&s.mutex);
        CloseFile(s);
        s.lines = QStringList();
        s.lastWriteFailed = false;
        s.path = UserDataDir() + u'/' + AppTitle() + u' ' +
                 startTime.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + QStringLiteral(".log");
    }
    LogMessage(VersionLine(QStringLiteral(" started")));
    SetErrorHook(LogMessage);
    SetInfoHook(LogDebug);
}

void EndProgramLog() {
    LogMessage(VersionLine(QStringLiteral(" ended")));
    SetErrorHook(nullptr);
    SetInfoHook(nullptr);
    SyncAndTell(true);
}

void LogMessage(const QString& text) {
    ProgramLogState& s = State();
    QStringList added;
    {
        QMutexLocker lock(&s.mutex);
        if (!s.lines)
            return;
        added.append(TimestampLine(text));
        s.lines->append(added.first());
        if (const auto error = WriteFile(s, added.first().contains(QLatin1String("[FAILED]"))))
            added.append(*error);
    }
    Tell(added);
}

void LogDebug(const QString& text) {
    if (IsDebugMode())
        LogMessage(text);
}

void FlushProgramLog() {
    SyncAndTell(false);
}

QString ResultSuffix(const QString& text, int errorCode) {
    if (errorCode < 0)
        return text;
    if (errorCode == 0)
        return text + QStringLiteral(" [OK]");
    return text + FailedSuffix(errorCode, ErrnoText(errorCode));
}

QString TimestampLine(const QString& text) {
    // Lines come in bursts (a drive worker hands hundreds over at once): the time is written
    // out once per millisecond.
    thread_local qint64 stampMs = -1;
    thread_local QString stamp;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now != stampMs) {
        stampMs = now;
        stamp = QDateTime::fromMSecsSinceEpoch(now).toString(
                    QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                u' ';
    }
    return stamp + text;
}

QStringList ProgramLogLines() {
    ProgramLogState& s = State();
    QMutexLocker lock(&s.mutex);
    return s.lines.value_or(QStringList());
}

QString ProgramLogPath() {
    ProgramLogState& s = State();
    QMutexLocker lock(&s.mutex);
    return s.path;
}

} // namespace talvo
