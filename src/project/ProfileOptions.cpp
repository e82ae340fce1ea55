/*
 * Reads a player profile's options, either by applying them to a scratch project or, for the drive
 * preparation, straight from the profile's settings.
 */
#include "project/ProfileOptions.h"

#include "players/PlayerProfiles.h"
#include "project/TalvoProject.h"

namespace talvo {

namespace {

constexpr int kDefaultFolderLevels = 4;

} // namespace

std::unique_ptr<TTalvoProject> ProfileOptionsProject(const QString& code, int structure) {
    auto scratch = std::make_unique<TTalvoProject>(QStringLiteral("*"));
    // The default of 4 is set first, so SetTargetPlayer applies the profile over it.
    scratch->FMultiLevelFolders = kDefaultFolderLevels;
    scratch->SetTargetPlayer(code, structure);
    return scratch;
}

std::optional<ProfileDriveOptions> ProfileDriveOptionsOf(const QString& code, int structure) {
    // A default of -1 marks a profile without "InitializeDrive", which gives no drive options. Any
    // other number goes through ChoiceOf, so 7 reads as Keep.
    const int init = ReadPlayerInteger(code, QStringLiteral("InitializeDrive"), structure, -1);
    if (init < 0)
        return std::nullopt;
    return ProfileDriveOptions{
        ChoiceOf<DriveInitialization>(init),
        ReadPlayerString(code, QStringLiteral("FileSystem"), structure, QString()),
        ReadPlayerString(code, QStringLiteral("AllocationSize"), structure, QString())};
}

} // namespace talvo
