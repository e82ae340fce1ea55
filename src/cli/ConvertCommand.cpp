/*
 * Implements the convert command. It loads IN, saves it to OUT's absolute path, and logs the
 * outcome to the program log before printing or failing. An unreadable IN gives exit 2; a failed
 * write gives exit 1.
 */
#include "app/ProgramLog.h"
#include "cli/Commands.h"
#include "cli/ProjectInput.h"

#include <QFileInfo>

namespace talvo::cli {

int RunConvert(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Loads a project file, older \".plvcopy\" files included, and saves it as OUT with the\n"
        "current key order and without the keys that are no longer used. An existing OUT is\n"
        "updated in place: sections and keys of other programs in it are kept.");
    parser.addPositionalArgument("IN", "The project file to read.");
    parser.addPositionalArgument("OUT", "The project file to write.");
    if (const auto done = ParseArguments(parser, arguments, 2, 2))
        return *done;
    const QStringList files = parser.positionalArguments();
    const auto project = LoadProjectArgument(files[0]);
    if (!project)
        return kUsageError;
    // Made absolute so the log line and the messages name the full output path.
    const QString out = QFileInfo(files[1]).absoluteFilePath();
    QString error;
    const bool saved = project->SaveToFile(out, &error);
    // Logged whether or not the save worked; 0 marks success and -1 failure in the suffix.
    LogMessage(ResultSuffix(QStringLiteral("Convert project %1 to %2").arg(files[0], out),
                            saved ? 0 : -1));
    if (!saved)
        return Fail(kFailure, QStringLiteral("cannot write %1: %2").arg(out, error));
    Print(QStringLiteral("Saved %1").arg(out));
    return kSuccess;
}

} // namespace talvo::cli
