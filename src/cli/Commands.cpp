/*
 * Holds the table of talvocopy-cli commands and the helpers they share. ParseArguments adds
 * --help, parses, and checks the number of positional arguments. It returns an exit code only when
 * the command must stop. Fail writes to stderr, Print writes UTF-8 to stdout, and
 * PrintProgramLogLines forwards program log lines to Print.
 */
#include "cli/Commands.h"

#include "support/ProgramEvents.h"

#include <QTextStream>
#include <cstdio>

namespace talvo::cli {

const std::vector<Command>& Commands() {
    // A function-local static, built on the first call and shared by every later call. Only
    // "print" sets drawsText.
    static const std::vector<Command> commands = {
        {"show", "Load a project file and print its summary", RunShow},
        {"convert", "Load a project file (.talvo or .plvcopy) and save it under a new name",
         RunConvert},
        {"players", "List the player profiles", RunPlayers},
        {"settings", "Print the program settings", RunSettings},
        {"scan", "Scan a project's sources and print its target list summary", RunScan},
        {"check", "Print the rule status report of a project", RunCheck},
        {"eval", "Evaluate a test expression", RunEval},
        {"hash", "Print the hash of files, like md5sum", RunHash},
        {"voices", "List the text-to-speech voices", RunVoices},
        {"speak", "Speak a text or a text file into a .wav or .mp3 file", RunSpeak},
        {"copy", "Copy a project onto destinations at once and verify them", RunCopy},
        {"verify", "Verify destinations against a project", RunVerify},
        {"print", "Print a project's folder list into a PDF file", RunPrint, true},
        {"station", "Run the station without a screen, following drives as they come", RunStation},
        {"drives", "List the removable drives and destination folders", RunDrives},
        {"format", "Format a removable volume and check the result", RunFormat},
        {"label", "Give a removable volume its label", RunLabel},
        {"eject", "Eject a removable volume", RunEject},
    };
    return commands;
}

std::optional<int> ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                                  int minPositional, int maxPositional) {
    // Added here so every command gets -h/--help without declaring it.
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOption(help);
    // parse(), unlike process(), does not exit the process on an error, so a bad option becomes
    // exit code 2 through Fail.
    if (!parser.parse(arguments))
        return Fail(kUsageError, parser.errorText());
    if (parser.isSet(help)) {
        Print(parser.helpText());
        return kSuccess;
    }
    // Example: copy allows 2 to INT_MAX arguments, so giving only PROJECT (count 1) is a usage
    // error. arguments.value(0) is the command name that the message names.
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional || count > maxPositional)
        return Fail(kUsageError,
                    QStringLiteral("wrong number of arguments; see 'talvocopy-cli %1 --help'")
                        .arg(arguments.value(0)));
    // No value means the command goes on with its parsed arguments.
    return std::nullopt;
}

int Fail(int code, const QString& reason) {
    QTextStream(stderr) << "talvocopy-cli: " << reason << Qt::endl;
    return code;
}

void Print(const QString& line) {
    QTextStream out(stdout);
    // Names with non-ASCII characters come out as UTF-8 whatever the locale's encoding.
    out.setEncoding(QStringConverter::Utf8);
    out << line << Qt::endl;
}

QMetaObject::Connection PrintProgramLogLines() {
    // A direct connection runs Print on the thread that logs, not on the event loop. Events() as
    // the context ends the connection when that object is destroyed.
    return QObject::connect(&Events(), &ProgramEvents::ProgramLogLineAdded, &Events(), &Print,
                            Qt::DirectConnection);
}

} // namespace talvo::cli
