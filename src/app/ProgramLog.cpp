#include "app/ProgramLog.h"

#include "app/ProgramSettings.h"
#include "support/FailureText.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/Hooks.h"

#include <QMutex>
#include <QSaveFile>
#include <optional>

namespace talvo {

namespace {

struct ProgramLogState {
    QMutex mutex;
    std::optional<QStringList> lines; // exists only while the log runs
    QString path;
    bool lastWriteFailed = false;
    std::function<void(const QString&)> listener;
};

ProgramLogState& State() {
    static ProgramLogState state;
    return state;
}

// Writes the list; on failure adds one line saying so, without writing again, so that a
// log that cannot be written never loops on its own failure. Returns that line, for the
// listener, when one was added.
std::optional<QString> WriteFile(ProgramLogState& s) {
    if (!s.lines || s.path.isEmpty())
        return std::nullopt;
    QSaveFile file(s.path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = (s.lines->join(u'\n') + u'\n').toUtf8();
        ok = file.write(bytes) == bytes.size() && file.commit();
    }
    const bool firstFailure = !ok && !s.lastWriteFailed;
    s.lastWriteFailed = !ok;
    if (!firstFailure)
        return std::nullopt;
    const QString line = TimestampLine(QStringLiteral("ERROR: Cannot write the program log %1: %2")
                                           .arg(s.path, file.errorString()));
    s.lines->append(line);
    return line;
}

// Hands lines to the listener outside the log's lock, so a listener may log in turn.
void Tell(const std::function<void(const QString&)>& listener, const QStringList& lines) {
    if (listener)
        for (const QString& line : lines)
            listener(line);
}

// Writes the file; at the end of the log also releases the list.
void WriteAndTell(bool end) {
    ProgramLogState& s = State();
    std::function<void(const QString&)> listener;
    std::optional<QString> error;
    {
        QMutexLocker lock(&s.mutex);
        error = WriteFile(s);
        listener = s.listener;
        if (end) {
            s.lines.reset();
            s.path.clear();
        }
    }
    if (error)
        Tell(listener, {*error});
}

QString VersionLine(const QString& what) {
    return AppTitle() + u' ' + ProgramVersion() + what;
}

} // namespace

void StartProgramLog(const QDateTime& startTime) {
    {
        ProgramLogState& s = State();
        QMutexLocker lock(&s.mutex);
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
    WriteAndTell(true);
}

void LogMessage(const QString& text) {
    ProgramLogState& s = State();
    std::function<void(const QString&)> listener;
    QStringList added;
    {
        QMutexLocker lock(&s.mutex);
        if (!s.lines)
            return;
        added.append(TimestampLine(text));
        s.lines->append(added.first());
        if (IsDebugMode() || added.first().contains(QLatin1String("[FAILED]")))
            if (const auto error = WriteFile(s))
                added.append(*error);
        listener = s.listener;
    }
    Tell(listener, added);
}

void LogDebug(const QString& text) {
    if (IsDebugMode())
        LogMessage(text);
}

void FlushProgramLog() {
    WriteAndTell(false);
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

void SetProgramLogListener(std::function<void(const QString& line)> listener) {
    ProgramLogState& s = State();
    QMutexLocker lock(&s.mutex);
    s.listener = std::move(listener);
}

} // namespace talvo
