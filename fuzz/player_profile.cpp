// The player profile file, loaded as the program loads it at start, and every player in
// it offered, described and used for a project.
#include "FuzzSetup.h"
#include "ScratchProject.h"
#include "players/PlayerProfiles.h"

using namespace talvo;

namespace {

// A profile file may describe hundreds of players; a few show what reading one does.
constexpr int kPlayersUsed = 4;
constexpr int kStructuresUsed = 3;

void UsePlayer(const QString& code) {
    PlayerTitle(code);
    PlayerIsArchived(code);
    PlayerIsHidden(code);
    PlayerImageFile(code);
    RedirectedPlayer(code);
    const QStringList structures = PlayerStructureNames(code);
    for (int structure = 0; structure < qMin(int(structures.size()), kStructuresUsed); ++structure)
        fuzz::ScanScratchProject(code, structure);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInputFile(MainProfileFile(), data, size);
    LoadPlayerProfiles();
    LoadPlayerList(QString());
    for (const QString& code : PlayerList().mid(0, kPlayersUsed))
        UsePlayer(code);
    RewriteSetChoices(true);
    return 0;
}
