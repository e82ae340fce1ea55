#pragma once
// The commands of talvocopy-cli. Each runs with the engine started and returns the
// process exit code.
#include <QCommandLineParser>
#include <QMetaObject>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace talvo::cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsageError = 2, kCriticalError = 3 };

struct Command {
    QString name;
    QString summary;
    int (*run)(const QStringList& arguments); // arguments[0] is the command name
    // Draws with fonts (the report), which takes a GUI application, without a screen.
    bool drawsText = false;
};

const std::vector<Command>& Commands();

// Parses a command's arguments; returns an exit code when the command must end now
// (help shown, or a usage error reported on stderr).
std::optional<int> ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                                  int minPositional, int maxPositional);
// The value an option's word names in a table of words and values; none for other words.
template <typename T>
std::optional<T> ValueNamed(const QString& word,
                            std::initializer_list<std::pair<const char*, T>> table) {
    for (const auto& [name, value] : table)
        if (word == QLatin1String(name))
            return value;
    return std::nullopt;
}
// One-line reason on stderr.
int Fail(int code, const QString& reason);
// stdout, as UTF-8.
void Print(const QString& line);
// Prints every line of the program log as it is logged, from the thread that logs it,
// until the connection is cut.
QMetaObject::Connection PrintProgramLogLines();

int RunShow(const QStringList& arguments);
int RunConvert(const QStringList& arguments);
int RunPlayers(const QStringList& arguments);
int RunSettings(const QStringList& arguments);
int RunScan(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunEval(const QStringList& arguments);
int RunHash(const QStringList& arguments);
int RunVoices(const QStringList& arguments);
int RunSpeak(const QStringList& arguments);
int RunDrives(const QStringList& arguments);
int RunFormat(const QStringList& arguments);
int RunLabel(const QStringList& arguments);
int RunEject(const QStringList& arguments);
int RunCopy(const QStringList& arguments);
int RunVerify(const QStringList& arguments);
int RunStation(const QStringList& arguments);
int RunPrint(const QStringList& arguments);

} // namespace talvo::cli
