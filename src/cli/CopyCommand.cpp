#include "cli/Commands.h"
#include "cli/DriveRun.h"
#include "cli/ProjectInput.h"
#include "copy/DriveCommands.h"
#include "drivelist/DeleteQuestion.h"
#include "drives/DriveKind.h"
#include "players/CheckRules.h"
#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/TextUtils.h"
#include "support/Translation.h"


namespace talvo::cli {

namespace {

// One question for all destinations whose content the copy would delete first.
ModalResult AskBeforeDeletingAny(const TTalvoProject& project, const DriveLinks& links) {
    QStringList entries;
    for (const auto& link : links) {
        if (HoldsEntries(link->Drive()))
            entries << link->Drive();
    }
    if (project.FInitializeDrive <= 0 || entries.isEmpty())
        return mrYes;
    return AskBeforeDeleting(project.FInitializeDrive, entries);
}

void StartCopy(ConsoleDriveLink& link, const TTalvoProject& project, bool keepContent) {
    CopyCommands job =
        CopyCommandsFor(project, link.Drive(), DriveKindOfPath(link.Drive()), link.IsVolumeRoot());
    if (keepContent) {
        for (TDriveState deleting : {dsDeletingDirs, dsEmptying, dsFormatting})
            job.commands.Exclude(deleting);
        job.note.clear();
    }
    link.StartJob(job.commands, job.note);
}

struct RunInput {
    std::unique_ptr<TTalvoProject> project;
    DriveLinks links;
};

// The project of the first argument, scanned and checked, and the destinations after it;
// none, with exitCode set, when the project cannot be read or must not be copied, or a
// destination cannot be used.
std::optional<RunInput> ReadRunInput(QCommandLineParser& parser, const QStringList& arguments,
                                     int& exitCode) {
    parser.addPositionalArgument("PROJECT", "The project file.");
    parser.addPositionalArgument("DEST", "Destination folders or mount roots.", "DEST...");
    if (const auto done = ParseArguments(parser, arguments, 2, INT_MAX)) {
        exitCode = *done;
        return std::nullopt;
    }
    const QString path = parser.positionalArguments().at(0);
    RunInput input{LoadProjectArgument(path), {}};
    exitCode = kUsageError;
    if (!input.project)
        return std::nullopt;
    RuleStatusReport(*input.project, !input.project->FFileSpecList.empty(), false);
    if (input.project->CriticalError) {
        exitCode =
            Fail(kCriticalError, QStringLiteral("%1 has a critical error and cannot be copied; see "
                                                "'talvocopy-cli check %1'")
                                     .arg(path));
        return std::nullopt;
    }
    input.links = OpenDestinations(parser.positionalArguments().mid(1), input.project.get());
    if (input.links.empty())
        return std::nullopt;
    exitCode = kSuccess;
    return input;
}

} // namespace

int RunCopy(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Copies a project onto each destination folder or mounted drive at once, one worker\n"
        "each: test, delete or format as the project's InitializeDrive says, copy, verify.\n"
        "Asks once before deleting files that are there (--yes / --no answer; without a\n"
        "terminal the command refuses). Exit 0 only when every destination ends complete.");
    int exitCode = kSuccess;
    const std::optional<RunInput> input = ReadRunInput(parser, arguments, exitCode);
    if (!input)
        return exitCode;
    const ModalResult answer = AskBeforeDeletingAny(*input->project, input->links);
    if (answer != mrYes && answer != mrNo)
        return Fail(kUsageError, QStringLiteral("nothing was copied"));
    RunDriveJobs(input->links,
                 [&](ConsoleDriveLink& link) { StartCopy(link, *input->project, answer == mrNo); });
    return PrintDriveResults(input->links);
}

int RunVerify(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Verifies each destination against a project, all at once: the drive's size and\n"
        "format, every file's size, time and content as the project asks, and entries that\n"
        "do not belong. Exit 0 only when every destination ends complete.");
    int exitCode = kSuccess;
    const std::optional<RunInput> input = ReadRunInput(parser, arguments, exitCode);
    if (!input)
        return exitCode;
    RunDriveJobs(input->links,
                 [](ConsoleDriveLink& link) { link.StartJob({dsVerifying}, QString()); });
    return PrintDriveResults(input->links);
}

} // namespace talvo::cli
