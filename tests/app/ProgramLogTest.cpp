/*
 * Checks the program log from StartProgramLog to EndProgramLog: the file is named after the start
 * time and opens with a started line, each line reaches the file as it is logged and every
 * listener of ProgramLogLineAdded hears it, LogDebug and info hooks count only in debug mode,
 * nothing is kept after the end, and a log folder that cannot be written yields a single error
 * line while logging goes on.
 */
#include "app/ProgramLog.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "app/ProgramSettings.h"
#include "support/FileUtils.h"
#include "support/Hooks.h"
#include "support/ProgramEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace talvo;

namespace {

// Own folders and a listener that records every line; the log is ended and debug mode
// put back afterwards, because the log and the settings live for the whole process.
class ProgramLog : public ::testing::Test {
protected:
    // With a direct connection the lambda runs inside the logging call itself, so heard_ holds a
    // line as soon as that call returns.
    void SetUp() override {
        savedDebug_ = Settings().Debug;
        // Debug 0 keeps LogDebug lines and info hook lines out unless a test turns debug mode on.
        Settings().Debug = 0;
        // The settings create this folder before the log starts.
        QDir().mkpath(folders_.UserData());
        // Lines are heard on the thread that logs them, as the command-line station does.
        QObject::connect(
            &Events(), &ProgramEvents::ProgramLogLineAdded, &context_,
            [this](const QString& line) { heard_.append(line); }, Qt::DirectConnection);
    }
    void TearDown() override {
        // Ending the log here keeps a test that stopped midway from leaving the log running for
        // the next test.
        EndProgramLog();
        Settings().Debug = savedDebug_;
    }

    static QStringList LinesOnDisk(const QString& path) {
        const QString text = QString::fromUtf8(test::ReadFile(path));
        QStringList lines = text.split(u'\n');
        // A file ending in a newline splits into a last empty piece, which is dropped: "a\nb\n"
        // gives a and b.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    test::ScopedFolders folders_;
    QStringList heard_;
    QObject context_; // ends the connection with the test

private:
    int savedDebug_ = 0;
};

std::string Text(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

qsizetype CountContaining(const QStringList& lines, const QString& part) {
    qsizetype count = 0;
    for (const QString& line : lines)
        count += line.contains(part) ? 1 : 0;
    return count;
}

} // namespace

TEST(ProgramLogText, ResultSuffix) {
    // The error text comes from strerror at run time, since it differs between systems.
    const QString failed5 =
        QStringLiteral("Eject E: [FAILED] - Error 5 - ") + QString::fromLocal8Bit(std::strerror(5));
    // Code 0 adds [OK], a negative code adds nothing, and a positive code adds [FAILED] with the
    // number and its error text.
    const struct {
        int code;
        QString expected;
    } cases[] = {
        {0, QStringLiteral("Eject E: [OK]")},
        {-1, QStringLiteral("Eject E:")},
        {-22, QStringLiteral("Eject E:")},
        {5, failed5},
        {28, QStringLiteral("Eject E: [FAILED] - Error 28 - ") +
                 QString::fromLocal8Bit(std::strerror(28))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ResultSuffix(QStringLiteral("Eject E:"), c.code), c.expected);
    }
}

TEST(ProgramLogText, TimestampLineHasMilliseconds) {
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} Drive added$"));
    const QString line = TimestampLine(QStringLiteral("Drive added"));
    EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
}

TEST_F(ProgramLog, FileIsNamedAfterTheStartTime) {
    StartProgramLog(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3)));
    // The time's colons become dashes in the file name, and the file lies in the user data folder.
    EXPECT_EQ(ProgramLogPath(),
              folders_.UserData() + QStringLiteral("/TalvoCopy 2026-03-02 09-05-03.log"));
    ASSERT_EQ(ProgramLogLines().size(), 1);
    EXPECT_TRUE(ProgramLogLines().first().endsWith(QStringLiteral(" TalvoCopy ") +
                                                   ProgramVersion() + QStringLiteral(" started")));
}

// Whatever way the program ends, the file holds every line logged until then.
TEST_F(ProgramLog, EveryLineReachesTheFileAsItIsLogged) {
    StartProgramLog();
    const QString path = ProgramLogPath();
    for (const char* text : {"Project opened", "Two lines\nin one entry", "Eject /media/a [OK]"}) {
        LogMessage(QString::fromUtf8(text));
        // Joined text lets the second entry, which holds a newline, match the two lines it becomes
        // in the file; the file is read after each message, so no line may wait unwritten.
        EXPECT_EQ(Text(LinesOnDisk(path)), Text(ProgramLogLines())) << text;
    }
    EXPECT_EQ(ProgramLogLines().size(), 4);

    EndProgramLog();
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(heard_.size(), 5);
    EXPECT_TRUE(heard_.first().endsWith(QStringLiteral(" started")));
    EXPECT_TRUE(heard_.last().endsWith(QStringLiteral(" ended")));
    EXPECT_EQ(test::ReadFile(path).toStdString(), Text(heard_) + '\n');
}

TEST_F(ProgramLog, FailedLineWritesTheFileAtOnce) {
    // The second text has [FAILED] only inside a path and ends in [OK]; either way the file must
    // match right after the line is logged.
    const char* const texts[] = {
        "Eject /media/a [FAILED] - Error 5 - Input/output error",
        "Copy /music/[FAILED]/a.mp3 [OK]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        StartProgramLog();
        const QString path = ProgramLogPath();
        LogMessage(QStringLiteral("Before"));
        LogMessage(QString::fromUtf8(text));
        EXPECT_EQ(Text(LinesOnDisk(path)), Text(ProgramLogLines()));
        EndProgramLog();
        // Removing the file keeps a second start that gets the same name from finding the first
        // round's lines.
        QFile::remove(path);
    }
}

// In debug mode the next line rewrites a deleted file with all lines so far: started, First and
// Second.
TEST_F(ProgramLog, DebugModeRecreatesADeletedFileComplete) {
    Settings().Debug = 1;
    StartProgramLog();
    const QString path = ProgramLogPath();
    LogMessage(QStringLiteral("First"));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(QFile::remove(path));

    LogMessage(QStringLiteral("Second"));
    const QStringList lines = LinesOnDisk(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(Text(lines), Text(ProgramLogLines()));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" started")));
}

TEST_F(ProgramLog, LogDebugOnlyInDebugMode) {
    for (const int debug : {0, 2}) {
        SCOPED_TRACE(debug);
        Settings().Debug = debug;
        StartProgramLog();
        LogDebug(QStringLiteral("Detail"));
        // Both 0 and 2 are tried, and only 2 lets the Detail line in.
        EXPECT_EQ(CountContaining(ProgramLogLines(), QStringLiteral(" Detail")), debug > 0 ? 1 : 0);
        EndProgramLog();
    }
}

TEST_F(ProgramLog, SupportErrorsReachTheLogOnlyWhileItRuns) {
    StartProgramLog();
    CallErrorHook(QStringLiteral("ERROR: Cannot read the file x"));
    CallInfoHook(QStringLiteral("Opening language file y")); // debug mode is off
    const QStringList lines = ProgramLogLines();
    EXPECT_EQ(CountContaining(lines, QStringLiteral("ERROR: Cannot read the file x")), 1);
    EXPECT_EQ(CountContaining(lines, QStringLiteral("Opening language file y")), 0);

    EndProgramLog();
    heard_.clear();
    // After the end an error hook reaches no listener, so the log no longer takes hook lines.
    CallErrorHook(QStringLiteral("ERROR: after the end"));
    EXPECT_TRUE(heard_.isEmpty());
}

TEST_F(ProgramLog, NothingIsLoggedAfterTheEnd) {
    StartProgramLog();
    const QString path = ProgramLogPath();
    EndProgramLog();
    const QByteArray written = test::ReadFile(path);
    heard_.clear();

    // Even a [FAILED] line changes neither the kept lines nor the file once the log has ended.
    LogMessage(QStringLiteral("Late [FAILED]"));
    EXPECT_TRUE(heard_.isEmpty());
    EXPECT_TRUE(ProgramLogLines().isEmpty());
    EXPECT_EQ(test::ReadFile(path), written);
}

TEST_F(ProgramLog, ListenerHearsEveryLine) {
    Settings().Debug = 1;
    StartProgramLog();
    LogMessage(QStringLiteral("One"));
    LogDebug(QStringLiteral("Two"));
    // A plain line, a debug line and a failure line all reach the listener in the order logged.
    LogMessage(ResultSuffix(QStringLiteral("Three"), 5));
    EXPECT_EQ(Text(heard_), Text(ProgramLogLines()));
}

// A regular file where the log folder should be: no log file can be written there.
class ProgramLogUnwritable : public ProgramLog {
protected:
    void SetUp() override {
        ProgramLog::SetUp();
        // A regular file stands where the user data folder should be, so the log file path under
        // it can never be created.
        const QString blocked = folders_.Path(QStringLiteral("/NotAFolder"));
        test::WriteFile(blocked, "x");
        qputenv("TALVOCOPY_USERDATA", blocked.toUtf8()); // put back by ScopedFolders
    }

    // Starts the log and logs failures, each of which tries to write the file.
    QStringList LogFailures(int count) {
        StartProgramLog();
        for (int i = 0; i < count; ++i)
            LogMessage(ResultSuffix(QStringLiteral("Format %1").arg(i), 5));
        return ProgramLogLines();
    }
};

TEST_F(ProgramLogUnwritable, AddsOneErrorLineAndKeepsLogging) {
    for (const int debug : {0, 1}) {
        SCOPED_TRACE(debug);
        Settings().Debug = debug;
        const QStringList lines = LogFailures(5);
        const QString path = ProgramLogPath();
        // Seven lines: started, five failures and one error line naming the path; failed writes
        // after the first add no further error lines, in either debug mode.
        EXPECT_EQ(CountContaining(lines, QStringLiteral("[FAILED]")), 5);
        EXPECT_EQ(CountContaining(lines, path), 1) << Text(lines);
        EXPECT_EQ(lines.size(), 7) << Text(lines);
        EndProgramLog();
        // The lines were taken before EndProgramLog, so the ended line is not among the seven, and
        // no file ever appears.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(ProgramLogUnwritable, ListenerHearsTheWriteError) {
    // The write error line reaches the listener like any other line.
    const QStringList lines = LogFailures(2);
    EXPECT_EQ(Text(heard_), Text(lines));
}
