#include "project/ProjectSummary.h"

#include "players/CheckRules.h"
#include "players/PlayerProfiles.h"
#include "project/TalvoProject.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace talvo {

namespace {

QString Red(const QString& text, bool asHtml) {
    return asHtml ? QStringLiteral("<font color=\"#a00000\"><b>") + text +
                        QStringLiteral("</b></font>")
                  : text;
}

QString Number(int64_t value) {
    return QString::number(value);
}

// Names from the project and the profile are text, also in HTML.
QString Message(bool asHtml, int number, const QVariantList& args) {
    return asHtml ? MesgHtml(number, args) : MesgFormat(number, args);
}

// The parts of the option summary, in their order; an empty part adds nothing.
QStringList OptionParts(const TTalvoProject& p, bool asHtml) {
    const QString enabled = ReadPlayerString(p.FTargetPlayer, QStringLiteral("EnabledOptions"),
                                             p.FTargetStruct, QStringLiteral("0"));
    const auto on = [&](const char* option) {
        return InOptionList(QString::fromLatin1(option), enabled);
    };
    QStringList parts;
    parts << Message(asHtml, 1501, {PlayerTitle(p.FTargetPlayer)});
    if (p.FTestDestinationDrive)
        parts << MesgText(1502);
    if (p.FInitializeDrive != DriveInitialization::Keep)
        parts << MesgText(1502 + NumberOf(p.FInitializeDrive));
    parts << MesgText(1507 + NumberOf(p.FOverwriteFiles));
    if (on("MultiLevelFolders") && p.FMultiLevelFolders <= 3)
        parts << MesgFormat(1511, {Number(p.FMultiLevelFolders)});
    if (on("SequenceFileNames") && p.FSequenceFileNames)
        parts << MesgText(1512) + QStringLiteral(" (") +
                     MesgText(p.FSixDigitSequence ? 1513 : 1514) + QStringLiteral(") ") +
                     MesgText(p.FSequenceBefore ? 1515 : 1516);
    if (on("AllInOneFolder") && p.FAllInOneFolder)
        parts << MesgText(1517);
    if (on("ProjectAsTopFolder") && p.FProjectAsTopFolder)
        parts << MesgText(1518);
    if (on("IncludeHiddenFiles") && p.FIncludeHiddenFiles)
        parts << MesgText(1519);
    if (on("IncludeEmptyDirs") && p.FIncludeEmptyDirs)
        parts << MesgText(1520);
    if (on("OnlyExts") && !p.FOnlyExts.isEmpty()) {
        const QString list = asHtml ? QString(p.FOnlyExts).replace(u';', u' ') : p.FOnlyExts;
        parts << Message(asHtml, 1521, {list}) +
                     (p.FOnlyExtsNotRoot ? u' ' + MesgText(1522) : QString());
    }
    if (on("StripTitleTags") && p.FStripTitleTags)
        parts << MesgText(1523);
    if (on("DestinationSpaceFree") && p.FDestinationSpaceFree > 0)
        parts << MesgFormat(1524, {Number(p.FDestinationSpaceFree)});
    if (on("DestinationSpaceWarn") && p.FDestinationSpaceFree < p.FDestinationSpaceWarn)
        parts << MesgFormat(1525, {Number(p.FDestinationSpaceWarn)});
    if (on("MaxDriveSize") && p.FMaxDriveSize > 0)
        parts << MesgFormat(1526, {Number(p.FMaxDriveSize)});
    if (p.FFolderAnnouncements)
        parts << MesgText(p.FFolderEndSignals ? 1530 : 1531);
    else if (p.FFolderEndSignals)
        parts << MesgText(1532);
    if (p.FTrackAnnouncements)
        parts << MesgText(p.FTrackEndSignals ? 1533 : 1534);
    else if (p.FTrackEndSignals)
        parts << MesgText(1535);
    if (p.FEjectAfterCopy)
        parts << MesgText(1536);
    return parts;
}

QString JoinParts(const QStringList& parts) {
    QString text;
    for (const QString& part : parts)
        text = JoinWith(text, QStringLiteral("; "), part);
    return text;
}

} // namespace

ProjectTotals TargetTotals(const TTalvoProject& project) {
    return {project.TargetFileCount(), project.FTargetDirCount,  project.FDuplicateCount,
            project.FExcludedCount,    project.TargetFileSize(), 0};
}

QString ProjectSummaryText(const ProjectTotals& t, bool asHtml, bool fallbackLanguage) {
    const QString files = MesgCount(t.files, 1640, 1641, fallbackLanguage);
    const QString folders =
        t.folders <= 0 ? QString() : MesgCount(t.folders, 1642, 1643, fallbackLanguage);
    QString text = folders.isEmpty() ? files : MesgFormat(1650, {files, folders}, fallbackLanguage);
    if (t.size > 0 || t.sizeOnDisk > 0)
        text +=
            QStringLiteral(" (") +
            (t.sizeOnDisk <= 0 ? FormatSize(t.size)
                               : MesgFormat(1651, {FormatSize(t.size), FormatSize(t.sizeOnDisk)},
                                            fallbackLanguage)) +
            u')';
    const QString duplicates =
        t.duplicates > 0 ? Red(MesgCount(t.duplicates, 1648, 1649, fallbackLanguage), asHtml)
                         : QString();
    const QString excluded = t.excluded > 0
                                 ? Red(MesgCount(t.excluded, 1653, 1654, fallbackLanguage), asHtml)
                                 : QString();
    if (!duplicates.isEmpty() || !excluded.isEmpty())
        text += u' ' + MesgFormat(1652, {JoinWith(duplicates, QStringLiteral(", "), excluded)},
                                  fallbackLanguage);
    return text;
}

QString ProjectOptionsText(TTalvoProject& project, bool withResults, bool asHtml) {
    QStringList parts = OptionParts(project, asHtml);
    if (withResults) {
        parts << ChangeResultSummary(project, asHtml) << CheckResultSummary(project, asHtml);
    }
    QString text = JoinParts(parts);
    if (withResults && project.Modified)
        text += asHtml ? QStringLiteral(" <b>*</b>") : QStringLiteral(" *");
    return text;
}

} // namespace talvo
