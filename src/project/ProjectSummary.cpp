/*
 * Turns a project's totals and options into the summary text shown by the panels and logs. Totals
 * become a files-in-folders phrase with sizes in parentheses, followed by a note in red of the
 * duplicates and excluded files that are not copied. Options become parts joined by "; ". Several
 * of those parts appear only when the player profile lists the option as enabled for the project's
 * structure. With results, the change, check and critical-error summaries follow, and a star marks
 * unsaved changes.
 */
#include "project/ProjectSummary.h"

#include "players/PlayerProfiles.h"
#include "project/CheckRules.h"
#include "project/TalvoProject.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

// Only HTML gets the dark red bold markup; plain text is returned unmarked.
QString Red(const QString& text, bool asHtml) {
    return asHtml ? QStringLiteral("<font color=\"#a00000\"><b>") + text +
                        QStringLiteral("</b></font>")
                  : text;
}

QString Number(int64_t value) {
    return QString::number(value);
}

// Names from the project and the profile are text, also in HTML.
QString Message(bool asHtml, Msg number, const QVariantList& args) {
    return asHtml ? MesgHtml(number, args) : MesgFormat(number, args);
}

// The parts of the option summary, in their order; an empty part adds nothing.
QStringList OptionParts(const TTalvoProject& p, bool asHtml) {
    // The profile's EnabledOptions list for the project's structure, with "0" when the profile has
    // none. on() only gates the layout and size options; the player, read-write test, clearing
    // step, overwrite rule, announcements and eject parts are always considered.
    const QString enabled = ReadPlayerString(p.FTargetPlayer, QStringLiteral("EnabledOptions"),
                                             p.FTargetStruct, QStringLiteral("0"));
    const auto on = [&](const char* option) {
        return InOptionList(QString::fromLatin1(option), enabled);
    };
    QStringList parts;
    parts << Message(asHtml, Msg::SummaryPlayer, {PlayerTitle(p.FTargetPlayer)});
    if (p.FTestDestinationDrive)
        parts << MesgText(Msg::SummaryReadWriteTest);
    if (p.FInitializeDrive != DriveInitialization::Keep)
        parts << MesgText(ClearingStepText(p.FInitializeDrive));
    parts << MesgText(OverwriteRuleText(p.FOverwriteFiles));
    // Folder levels are shown only for 3 or fewer, so the editor's default of four adds nothing. A
    // value of 2 adds the folder-levels part with "2".
    if (on("MultiLevelFolders") && p.FMultiLevelFolders <= 3)
        parts << MesgFormat(Msg::SummaryFolderLevels, {Number(p.FMultiLevelFolders)});
    if (on("SequenceFileNames") && p.FSequenceFileNames)
        parts << MesgText(Msg::SummarySequenceNumbers) + QStringLiteral(" (") +
                     MesgText(p.FSixDigitSequence ? Msg::SummarySixDigits
                                                  : Msg::SummaryThreeDigits) +
                     QStringLiteral(") ") +
                     MesgText(p.FSequenceBefore ? Msg::SummaryBeforeNames
                                                : Msg::SummaryInsteadOfNames);
    if (on("AllInOneFolder") && p.FAllInOneFolder)
        parts << MesgText(Msg::SummaryAllFoldersInOne);
    if (on("ProjectAsTopFolder") && p.FProjectAsTopFolder)
        parts << MesgText(Msg::SummaryProjectNameAsTopFolder);
    if (on("IncludeHiddenFiles") && p.FIncludeHiddenFiles)
        parts << MesgText(Msg::SummaryHiddenFiles);
    if (on("IncludeEmptyDirs") && p.FIncludeEmptyDirs)
        parts << MesgText(Msg::SummaryEmptyFolders);
    if (on("OnlyExts") && !p.FOnlyExts.isEmpty()) {
        // In HTML the semicolons between extensions become spaces; plain text keeps the list as
        // stored.
        const QString list = asHtml ? QString(p.FOnlyExts).replace(u';', u' ') : p.FOnlyExts;
        parts << Message(asHtml, Msg::SummaryOnlyExtensions, {list}) +
                     (p.FOnlyExtsNotRoot ? u' ' + MesgText(Msg::SummaryAnyFileInRoot) : QString());
    }
    if (on("StripTitleTags") && p.FStripTitleTags)
        parts << MesgText(Msg::SummaryTitleTagsRemoved);
    if (on("DestinationSpaceFree") && p.FDestinationSpaceFree > 0)
        parts << MesgFormat(Msg::SummaryKeepFree, {Number(p.FDestinationSpaceFree)});
    // Shown only when the warning threshold is above the amount kept free: free 100 with warn 500
    // adds the part, while warn 50 does not.
    if (on("DestinationSpaceWarn") && p.FDestinationSpaceFree < p.FDestinationSpaceWarn)
        parts << MesgFormat(Msg::SummaryWarnBelowFree, {Number(p.FDestinationSpaceWarn)});
    if (on("MaxDriveSize") && p.FMaxDriveSize > 0)
        parts << MesgFormat(Msg::SummaryDrivesUpTo, {Number(p.FMaxDriveSize)});
    // Announcements and end signals merge into one part: both on gives the combined text, and only
    // end signals gives the ends text. Tracks below follow the same rule.
    if (p.FFolderAnnouncements)
        parts << MesgText(p.FFolderEndSignals ? Msg::SummaryFolderAnnouncementsAndEnds
                                              : Msg::SummaryFolderAnnouncements);
    else if (p.FFolderEndSignals)
        parts << MesgText(Msg::SummaryFolderEnds);
    if (p.FTrackAnnouncements)
        parts << MesgText(p.FTrackEndSignals ? Msg::SummaryTrackAnnouncementsAndEnds
                                             : Msg::SummaryTrackAnnouncements);
    else if (p.FTrackEndSignals)
        parts << MesgText(Msg::SummaryTrackEnds);
    if (p.FEjectAfterCopy)
        parts << MesgText(Msg::SummaryEjectAfterCopy);
    return parts;
}

QString JoinParts(const QStringList& parts) {
    QString text;
    for (const QString& part : parts)
        text = JoinWith(text, QStringLiteral("; "), part);
    return text;
}

} // namespace

// sizeOnDisk is 0 here, so the summary shows the plain size without a used-size figure.
ProjectTotals TargetTotals(const TTalvoProject& project) {
    return {project.TargetFileCount(), project.FTargetDirCount,  project.FDuplicateCount,
            project.FExcludedCount,    project.TargetFileSize(), 0};
}

// Zero becomes the language's word from Msg::NoSize; any other value goes through FormatSize.
QString SizeInWords(int64_t bytes, bool fallbackLanguage) {
    return bytes == 0 ? MesgText(Msg::NoSize, fallbackLanguage) : FormatSize(bytes);
}

// Folders at zero or below drop the folders phrase and leave only the file count. The parentheses
// appear only when a size is known. With sizeOnDisk at zero or below they hold the plain size;
// otherwise SizeOfSizeUsed pairs the size in words (where zero reads as the NoSize word) with the
// size on disk.
QString ProjectSummaryText(const ProjectTotals& t, bool asHtml, bool fallbackLanguage) {
    const QString files = MesgCount(t.files, Msg::FileCount, Msg::FilesCount, fallbackLanguage);
    const QString folders = t.folders <= 0 ? QString()
                                           : MesgCount(t.folders, Msg::FolderCount,
                                                       Msg::FoldersCount, fallbackLanguage);
    QString text = folders.isEmpty()
                       ? files
                       : MesgFormat(Msg::FilesInFolders, {files, folders}, fallbackLanguage);
    if (t.size > 0 || t.sizeOnDisk > 0)
        text += QStringLiteral(" (") +
                (t.sizeOnDisk <= 0
                     ? FormatSize(t.size)
                     : MesgFormat(Msg::SizeOfSizeUsed,
                                  {SizeInWords(t.size, fallbackLanguage), FormatSize(t.sizeOnDisk)},
                                  fallbackLanguage)) +
                u')';
    // Duplicates and excluded files are each counted in red in HTML. They are joined with ", "
    // inside the NotCopied message, which is appended only when at least one count is above zero.
    const QString duplicates = t.duplicates > 0
                                   ? Red(MesgCount(t.duplicates, Msg::DuplicateCount,
                                                   Msg::DuplicatesCount, fallbackLanguage),
                                         asHtml)
                                   : QString();
    const QString excluded = t.excluded > 0
                                 ? Red(MesgCount(t.excluded, Msg::ExcludedFileCount,
                                                 Msg::ExcludedFilesCount, fallbackLanguage),
                                       asHtml)
                                 : QString();
    if (!duplicates.isEmpty() || !excluded.isEmpty())
        text += u' ' + MesgFormat(Msg::NotCopied,
                                  {JoinWith(duplicates, QStringLiteral(", "), excluded)},
                                  fallbackLanguage);
    return text;
}

QString ProjectOptionsText(const TTalvoProject& project, bool withResults, bool asHtml) {
    QStringList parts = OptionParts(project, asHtml);
    // The three result summaries are appended whenever results are asked for, even when they are
    // empty.
    if (withResults) {
        // A panel whose commands are off for a critical project says why.
        parts << ChangeResultSummary(project, asHtml) << CheckResultSummary(project, asHtml)
              << CriticalErrorSummary(project, asHtml);
    }
    QString text = JoinParts(parts);
    // The star marking an unsaved project appears only in the with-results form, bold in HTML.
    if (withResults && project.Modified)
        text += asHtml ? QStringLiteral(" <b>*</b>") : QStringLiteral(" *");
    return text;
}

} // namespace talvo
