/*
 * Prints each player profile with its code and title, followed by its numbered structures. The
 * choice to show archived players is set before the list is loaded and walked, so the output
 * follows --archived.
 */
#include "cli/Commands.h"
#include "players/PlayerProfiles.h"

namespace talvo::cli {

int RunPlayers(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lists the player profiles: code, title, structures and whether a player is archived.");
    const QCommandLineOption archived("archived", "Include archived players.");
    parser.addOption(archived);
    if (const auto done = ParseArguments(parser, arguments, 0, 0))
        return *done;
    SetShowArchivedPlayers(parser.isSet(archived));
    LoadPlayerList(QString());
    for (const QString& code : PlayerList()) {
        Print(QStringLiteral("%1\t%2%3")
                  .arg(code, PlayerTitle(code),
                       PlayerIsArchived(code) ? QStringLiteral("\t[archived]") : QString()));
        const QStringList structures = PlayerStructureNames(code);
        // Structures are numbered from 0, the same index a project's structure number refers to.
        for (int i = 0; i < structures.size(); ++i)
            Print(QStringLiteral("\tstructure %1: %2").arg(i).arg(structures[i]));
    }
    // The hint appears only when archived players were left out.
    if (!parser.isSet(archived) && ArchivedPlayerCount() > 0)
        Print(QStringLiteral("(%1 archived; --archived lists them)").arg(ArchivedPlayerCount()));
    return kSuccess;
}

} // namespace talvo::cli
