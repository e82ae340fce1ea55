/*
 * Builds one table of option fields in the order a project file is read, a separate order in which
 * they are written, and the stored text of a field. Each entry pairs a key and a template field
 * name with a member pointer held in a variant, so callers visit the variant to reach the field in
 * its own type. Lookup by key walks the table from the start. Both lists are function-local
 * statics built on first use and shared by every caller.
 */
#include "project/ProjectOptions.h"

#include "project/TalvoProject.h"
#include "support/TextUtils.h"

#include <QStringList>

namespace talvo {

namespace {

using P = TTalvoProject;

// With a single name, the template field name is the same as the key.
ProjectOption Option(const char* key, auto member) {
    const QString name = QString::fromLatin1(key);
    return ProjectOption{name, name, member};
}

// Takes the field name separately, for keys whose template name differs or, when empty, does not
// exist.
ProjectOption Option(const char* key, const char* field, auto member) {
    return ProjectOption{QString::fromLatin1(key), QString::fromLatin1(field), member};
}

} // namespace

// Adding an entry here is enough for it to be loaded and copied between projects; it is saved only
// if it is also in ProjectOptionSaveOrder. The read order is relied on: Template precedes
// ProjectTitle, TargetPlayer precedes the options read with their current value as default,
// FileSystem precedes DriveVolume, whose cleaning uses it, and DriveVolume precedes
// SetDriveVolume, whose default depends on it. Keys are what existing project files contain, so a
// key such as VerifyFileMD5 stays as it is even where the field is named differently.
const std::vector<ProjectOption>& ProjectOptions() {
    static const std::vector<ProjectOption> options = {
        Option("Template", &P::FTemplate),
        Option("ProjectTitle", &P::FProjectTitle),
        Option("ProjectNotes", &P::FProjectNotes),
        Option("LastSourceDir", &P::FLastSourceDir),
        Option("TargetPlayer", &P::FTargetPlayer),
        Option("TargetStruct", "", &P::FTargetStruct),
        Option("MultiLevelFolders", &P::FMultiLevelFolders),
        Option("SequenceFileNames", &P::FSequenceFileNames),
        Option("SixDigitSequence", &P::FSixDigitSequence),
        Option("SequenceBefore", &P::FSequenceBefore),
        Option("AllInOneFolder", &P::FAllInOneFolder),
        Option("ProjectAsTopFolder", &P::FProjectAsTopFolder),
        Option("IncludeHiddenFiles", &P::FIncludeHiddenFiles),
        Option("IncludeEmptyDirs", &P::FIncludeEmptyDirs),
        Option("OnlyExts", &P::FOnlyExts),
        Option("OnlyExtsNotRoot", &P::FOnlyExtsNotRoot),
        Option("ReportExts", &P::FReportExts),
        Option("StripTitleTags", &P::FStripTitleTags),
        Option("FolderAnnouncements", &P::FFolderAnnouncements),
        Option("FolderAnnouncementsDir", &P::FFolderAnnouncementsDir),
        Option("FolderEndSignals", &P::FFolderEndSignals),
        Option("FolderEndSignalFile", &P::FFolderEndSignalFile),
        Option("TrackAnnouncements", &P::FTrackAnnouncements),
        Option("TrackAnnouncementsDir", &P::FTrackAnnouncementsDir),
        Option("TrackEndSignals", &P::FTrackEndSignals),
        Option("TrackEndSignalFile", &P::FTrackEndSignalFile),
        Option("SpeakProjectTitle", &P::FSpeakProjectTitle),
        Option("SpeakProjectTitleAtTop", &P::FSpeakProjectTitleAtTop),
        Option("SpeakFoldersByName", &P::FSpeakFoldersByName),
        Option("SpeakAllFoldersByName", &P::FSpeakAllFoldersByName),
        Option("SpeakFoldersFromText", &P::FSpeakFoldersFromText),
        // The template field keeps the "F" of the field name, unlike its key.
        Option("SpeakTracksByName", "FSpeakTracksByName", &P::FSpeakTracksByName),
        Option("SpeakTracksFromText", &P::FSpeakTracksFromText),
        Option("SpeechFileType", &P::FSpeechFileType),
        Option("VoiceName", &P::FVoiceName),
        Option("DestinationSpaceFree", &P::FDestinationSpaceFree),
        Option("DestinationSpaceWarn", &P::FDestinationSpaceWarn),
        Option("MaxDriveSize", &P::FMaxDriveSize),
        Option("SourceRewriteRules", &P::FSourceRewriteRules),
        Option("TargetRewriteRules", &P::FTargetRewriteRules),
        Option("InitializeDrive", &P::FInitializeDrive),
        Option("FileSystem", &P::FFileSystem),
        Option("AllocationSize", &P::FAllocationSize),
        Option("DriveVolume", &P::FDriveVolume),
        Option("SetDriveVolume", &P::FSetDriveVolume),
        Option("TestDestinationDrive", &P::FTestDestinationDrive),
        Option("OverwriteFiles", &P::FOverwriteFiles),
        Option("VerifyDontHalt", &P::FVerifyDontHalt),
        Option("DontVerifyOnAttach", &P::FDontVerifyOnAttach),
        Option("VerifyFileTime", &P::FVerifyFileTime),
        Option("VerifyFileMD5", &P::FVerifyFileHash),
        Option("EjectAfterCopy", &P::FEjectAfterCopy),
    };
    return options;
}

// Returns the first entry whose key SameText matches, or null when none does, so a caller that
// dereferences the result must pass a key from the table.
const ProjectOption* FindProjectOption(const QString& key) {
    for (const ProjectOption& option : ProjectOptions())
        if (SameText(option.key, key))
            return &option;
    return nullptr;
}

// Every table key except Template appears here, 51 in all. The speech options come before the
// player, and ProjectNotes comes last. A key left out of this list is never written.
const QStringList& ProjectOptionSaveOrder() {
    static const QStringList order = {"ProjectTitle",
                                      "LastSourceDir",
                                      "FolderAnnouncements",
                                      "FolderAnnouncementsDir",
                                      "FolderEndSignals",
                                      "FolderEndSignalFile",
                                      "TrackAnnouncements",
                                      "TrackAnnouncementsDir",
                                      "TrackEndSignals",
                                      "TrackEndSignalFile",
                                      "SpeakProjectTitle",
                                      "SpeakProjectTitleAtTop",
                                      "SpeakFoldersByName",
                                      "SpeakAllFoldersByName",
                                      "SpeakFoldersFromText",
                                      "SpeakTracksByName",
                                      "SpeakTracksFromText",
                                      "SpeechFileType",
                                      "VoiceName",
                                      "TargetPlayer",
                                      "TargetStruct",
                                      "MultiLevelFolders",
                                      "SequenceFileNames",
                                      "SixDigitSequence",
                                      "SequenceBefore",
                                      "AllInOneFolder",
                                      "ProjectAsTopFolder",
                                      "IncludeHiddenFiles",
                                      "IncludeEmptyDirs",
                                      "OnlyExts",
                                      "OnlyExtsNotRoot",
                                      "ReportExts",
                                      "StripTitleTags",
                                      "DestinationSpaceFree",
                                      "DestinationSpaceWarn",
                                      "MaxDriveSize",
                                      "SourceRewriteRules",
                                      "TargetRewriteRules",
                                      "InitializeDrive",
                                      "FileSystem",
                                      "AllocationSize",
                                      "DriveVolume",
                                      "SetDriveVolume",
                                      "TestDestinationDrive",
                                      "OverwriteFiles",
                                      "VerifyDontHalt",
                                      "DontVerifyOnAttach",
                                      "VerifyFileTime",
                                      "VerifyFileMD5",
                                      "EjectAfterCopy",
                                      "ProjectNotes"};
    return order;
}

// For example, true becomes "1", a folder level of 4 becomes "4", and a choice becomes its
// NumberOf value. Text is returned unchanged, including when it is empty.
QString OptionValueText(const TTalvoProject& project, const ProjectOption& option) {
    return std::visit(
        [&](auto member) -> QString {
            const auto& value = project.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return value;
            else
                return QString::number(StoredNumber(value));
        },
        option.member);
}

} // namespace talvo
