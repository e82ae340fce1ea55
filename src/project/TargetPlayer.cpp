// Applying a player profile to a project: the player's structure options become the
// project's values, which the project file's own keys may then override.
#include "app/ProgramSettings.h"
#include "players/PlayerProfiles.h"
#include "project/ProjectOptions.h"
#include "project/TalvoProject.h"
#include "speech/VoiceFilters.h"
#include "support/NameCleaning.h"
#include "support/OrvoIniFile.h"

namespace talvo {

namespace {

// The options a profile sets, in the order they are read.
const QStringList& StructureOptionKeys() {
    // Each key must name a project option, because SetTargetPlayer dereferences
    // FindProjectOption's result unchecked; the order matters only in that FDriveVolume is
    // sanitised after the loop, when FFileSystem has been read.
    static const QStringList keys = {
        "MultiLevelFolders",    "SequenceFileNames",    "SixDigitSequence",
        "SequenceBefore",       "AllInOneFolder",       "ProjectAsTopFolder",
        "IncludeHiddenFiles",   "IncludeEmptyDirs",     "OnlyExts",
        "OnlyExtsNotRoot",      "ReportExts",           "StripTitleTags",
        "DestinationSpaceFree", "DestinationSpaceWarn", "MaxDriveSize",
        "SourceRewriteRules",   "TargetRewriteRules",   "InitializeDrive",
        "FileSystem",           "AllocationSize",       "DriveVolume",
        "SetDriveVolume",       "TestDestinationDrive", "OverwriteFiles",
        "VerifyDontHalt"};
    return keys;
}

// Tries the name RedirectedPlayer gives, then loads the player list for it and tries again, then
// falls back to "Custom", and last to the list's first player; value(0) yields an empty string
// when the list is empty.
QString ChoosePlayer(const QString& requested) {
    const QString value = RedirectedPlayer(requested);
    if (PlayerListContains(value))
        return value;
    LoadPlayerList(value);
    if (PlayerListContains(value))
        return value;
    if (PlayerListContains(QStringLiteral("Custom")))
        return QStringLiteral("Custom");
    return PlayerList().value(0);
}

// A structure exists when the player's own values hold "Structure<n>", e.g. "Structure2" for 2; a
// negative number is never looked up.
bool HasStructure(const QString& player, int structure) {
    return structure >= 0 &&
           OwnPlayerValueExists(player, QStringLiteral("Structure") + QString::number(structure));
}

// Falls back from the requested structure to the last one used, then to the player's
// DefaultStructure, and to 0 when that is missing or not an integer; the result may name no
// existing structure.
int ChooseStructure(const QString& player, int requested) {
    if (HasStructure(player, requested))
        return requested;
    if (HasStructure(player, Settings().LastTargetStruct))
        return Settings().LastTargetStruct;
    return ParseIniInteger(ReadOwnPlayerString(player, QStringLiteral("DefaultStructure"), {}))
        .value_or(0);
}

} // namespace

void TTalvoProject::SetTargetPlayer(const QString& value, int structure) {
    FTargetPlayer = ChoosePlayer(value);
    Settings().LastTargetPlayer = FTargetPlayer;
    FTargetStruct = ChooseStructure(FTargetPlayer, structure);
    // Only a structure the player really has is remembered, so a fallback to DefaultStructure or 0
    // does not overwrite the last valid choice.
    if (HasStructure(FTargetPlayer, FTargetStruct))
        Settings().LastTargetStruct = FTargetStruct;

    // Each option's member is a pointer-to-member held in a variant; the lambda picks the read by
    // field type, and the field's current value is the default when the player lacks the key.
    for (const QString& key : StructureOptionKeys()) {
        const ProjectOption& option = *FindProjectOption(key);
        std::visit(
            [&](auto member) {
                auto& field = this->*member;
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>)
                    field = ReadPlayerBool(FTargetPlayer, key, FTargetStruct, field);
                else if constexpr (!std::is_same_v<T, QString>)
                    SetFromNumber(field, ReadPlayerInteger(FTargetPlayer, key, FTargetStruct,
                                                           StoredNumber(field)));
                else
                    field = ReadPlayerString(FTargetPlayer, key, FTargetStruct,
                                             key.endsWith(QLatin1String("RewriteRules")) ? QString()
                                                                                         : field);
            },
            option.member);
    }
    // The read lists and label are normalised after the loop, once every option, FFileSystem
    // included, holds the player's value.
    FOnlyExts = CleanExtList(FOnlyExts);
    FReportExts = CleanExtList(FReportExts);
    FDriveVolume = SanitizeVolumeLabel(FDriveVolume, FFileSystem, true);

    // USB model and size are read with structure 0, not the chosen structure.
    FUSBModels = ReadPlayerString(FTargetPlayer, QStringLiteral("USBModel"), 0, QString());
    FUSBSizes = ReadPlayerString(FTargetPlayer, QStringLiteral("USBSize"), 0, QString());
    SetSpeechVoiceFilters(
        {ReadPlayerString(FTargetPlayer, QStringLiteral("SpeechWhiteList"), FTargetStruct, {}),
         ReadPlayerString(FTargetPlayer, QStringLiteral("SpeechBlackList"), FTargetStruct, {})});
}

} // namespace talvo
