/*
 * The copy and verify commands share argument parsing, project loading and the critical-error
 * check in ReadProject. Each then opens a DriveRun on every DEST. copy opens it without
 * verify-on-attach and then asks it to copy; verify opens it with verify-on-attach and only waits
 * for those jobs. Both end with the run's results table, which exits 0 only when every destination
 * is complete.
 */
#include "cli/Commands.h"
#include "cli/DriveRun.h"
#include "cli/ProjectInput.h"
#include "project/TalvoProject.h"

namespace talvo::cli {

namespace {

// The project of the first argument, scanned and checked; null, with exitCode set, when
// it cannot be read or must not be copied.
std::unique_ptr<TTalvoProject> ReadProject(QCommandLineParser& parser, const QStringList& arguments,
                                           int& exitCode) {
    parser.addPositionalArgument("PROJECT", "The project file.");
    parser.addPositionalArgument("DEST", "Destination folders or mount roots.", "DEST...");
    // At least two positional arguments: the project and one or more destinations.
    if (const auto done = ParseArguments(parser, arguments, 2, INT_MAX)) {
        exitCode = *done;
        return nullptr;
    }
    const QString path = parser.positionalArguments().at(0);
    std::unique_ptr<TTalvoProject> project = LoadProjectArgument(path);
    // Set before the null check so a project that cannot be loaded returns 2.
    exitCode = kUsageError;
    if (!project)
        return nullptr;
    // The project is dropped unless RefuseCriticalProject returns kSuccess; its code becomes the
    // exit code.
    exitCode = RefuseCriticalProject(*project, path);
    return exitCode == kSuccess ? std::move(project) : nullptr;
}

} // namespace

int RunCopy(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Copies a project onto each destination folder or mounted drive at once, one worker\n"
        "each: test, delete or format as the project's InitializeDrive says, copy, verify.\n"
        "Asks once before deleting files that are there (--yes / --no answer; without a\n"
        "terminal the command refuses). Exit 0 only when every destination ends complete; 3 for\n"
        "a project with a critical error, which is copied nowhere.");
    int exitCode = kSuccess;
    const std::unique_ptr<TTalvoProject> project = ReadProject(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    const std::unique_ptr<DriveRun> run =
        DriveRun::Open(parser.positionalArguments().mid(1), *project, false);
    if (!run)
        return kUsageError;
    // Fails only when no job started while some frame was still copyable.
    if (!run->Copy())
        return Fail(kUsageError, QStringLiteral("nothing was copied"));
    return run->PrintResults();
}

int RunVerify(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Verifies each destination against a project, all at once: the drive's size and\n"
        "format, every file's size, time and content as the project asks, and entries that\n"
        "do not belong. Exit 0 only when every destination ends complete; 3 for a project\n"
        "with a critical error.");
    int exitCode = kSuccess;
    const std::unique_ptr<TTalvoProject> project = ReadProject(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    const std::unique_ptr<DriveRun> run =
        DriveRun::Open(parser.positionalArguments().mid(1), *project, true);
    return run ? run->PrintResults() : kUsageError;
}

} // namespace talvo::cli
