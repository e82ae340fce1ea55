/*
 * Prints a loaded project's title, file, player, options and file specifications.
 */
#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "players/PlayerProfiles.h"
#include "project/ProjectOptions.h"

namespace talvo::cli {

namespace {

void PrintPlayer(const TTalvoProject& project) {
    const QStringList structures = PlayerStructureNames(project.FTargetPlayer);
    QString line = QStringLiteral("Player: %1 (%2)")
                       .arg(PlayerTitle(project.FTargetPlayer), project.FTargetPlayer);
    // A structure index outside the player's list, such as -1, or 5 when there are three
    // structures, prints the player alone.
    if (project.FTargetStruct >= 0 && project.FTargetStruct < structures.size())
        line += QStringLiteral(", structure %1: %2")
                    .arg(project.FTargetStruct)
                    .arg(structures[project.FTargetStruct]);
    Print(line);
}

} // namespace

int RunShow(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Loads a project file and prints its player, options and file specifications.");
    int exitCode = kSuccess;
    const auto project = LoadProjectCommand(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    Print(QStringLiteral("Project: ") + project->FProjectTitle);
    Print(QStringLiteral("File: ") + project->FFileName);
    PrintPlayer(*project);
    Print(QStringLiteral("Options:"));
    // Options are printed in their save order; the title is skipped because it was printed first.
    for (const QString& key : ProjectOptionSaveOrder())
        if (key != QLatin1String("ProjectTitle"))
            Print(QStringLiteral("  %1 = %2")
                      .arg(key, OptionValueText(*project, *FindProjectOption(key))));
    Print(QStringLiteral("File specifications: %1").arg(project->FFileSpecList.size()));
    for (const auto& spec : project->FFileSpecList)
        Print(QStringLiteral("  %1 -> %2%3")
                  .arg(spec->SourceSpec(),
                       spec->TargetSpec().isEmpty() ? QStringLiteral("\\") : spec->TargetSpec(),
                       spec->Description.isEmpty()
                           ? QString()
                           : QStringLiteral("  (") + spec->Description + u')'));
    return kSuccess;
}

} // namespace talvo::cli
