/*
 * Prints where the program settings file is kept and a summary of its settings; the command takes
 * no arguments.
 */
#include "app/ProgramSettings.h"
#include "cli/Commands.h"

namespace talvo::cli {

int RunSettings(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Prints the program settings and where they are kept.");
    if (const auto done = ParseArguments(parser, arguments, 0, 0))
        return *done;
    Print(QStringLiteral("Settings file: ") + SettingsFilePath());
    Print(SettingsSummary());
    return kSuccess;
}

} // namespace talvo::cli
