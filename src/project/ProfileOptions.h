#pragma once
// The options a player's profile sets, for the editor to show when the operator picks the
// player or one of its structures.
#include "project/OptionChoices.h"

#include <QString>
#include <memory>
#include <optional>

namespace talvo {

class TTalvoProject;

// A scratch project holding the profile's structure options where it has them, and the
// editor's defaults (four folder levels, everything else off or empty) where it has not.
std::unique_ptr<TTalvoProject> ProfileOptionsProject(const QString& code, int structure);

struct ProfileDriveOptions {
    DriveInitialization initialization;
    QString fileSystem;
    QString allocationSize;
};

// How the profile prepares a drive; none when it leaves that to the project.
std::optional<ProfileDriveOptions> ProfileDriveOptionsOf(const QString& code, int structure);

} // namespace talvo
