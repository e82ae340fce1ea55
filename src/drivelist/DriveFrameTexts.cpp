/*
 * Turns a drive panel's facts, counters and state into text. The facts and the usage become
 * label/value rows that JoinInfoRows turns into text, and the state becomes its explanation plus a
 * percentage while a job is under way. DetailsText stacks the state, drive and usage blocks, with
 * details for the hint and without them for the caption. fallbackLanguage is handed to every
 * message lookup, and for the state it selects the English hint; the device and program logs pass
 * true. A size of zero is read as "no facts yet", which leaves the fact rows, the usage rows and
 * the label info empty.
 */
#include "drivelist/DriveFrame.h"
#include "drivelist/DriveStateGroups.h"

#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/SizeFormat.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

// What a drive panel says of its drive: its state, warnings, facts and use, for the
// panel, its hint, screen readers and the logs.
namespace talvo {

namespace {

// A size in units, with the exact number of bytes when details are wanted.
QString SizeText(int64_t bytes, bool details, bool fallbackLanguage) {
    // Without details only the size in words is shown. With details the exact byte count, grouped
    // in thousands, follows it in brackets.
    if (!details)
        return SizeInWords(bytes, fallbackLanguage);
    return SizeInWords(bytes, fallbackLanguage) + QStringLiteral(" (") +
           MesgFormat(Msg::ExactBytes, {FormatThousands(bytes)}, fallbackLanguage) + u')';
}

} // namespace

QString TDriveFrame::GetWarningText(TDriveWarnings warnings, bool fallbackLanguage) const {
    // With no project attached no warning text is produced, even when flags are set.
    if (!fProject)
        return QString();
    QStringList texts;
    if (warnings.Contains(dwOverSize))
        texts << MesgText(Msg::OverSizeWarning, fallbackLanguage);
    if (warnings.Contains(dwProjectMismatch))
        texts << MesgFormat(Msg::PlayerMismatchWarning, {fProject->FProjectTitle},
                            fallbackLanguage);
    // The upper-cased language-file word "Warning" is followed by the warnings joined with "; ".
    return AsciiUpper(LangText(QStringLiteral("Dialogs"), QStringLiteral("Warning"))) +
           QStringLiteral(": ") + texts.join(QStringLiteral("; "));
}

QList<InfoRow> TDriveFrame::DriveInfoRows(bool details, bool fallbackLanguage) const {
    // Nothing has been read from the drive yet.
    if (fFacts.size == 0)
        return {};
    QList<InfoRow> rows;
    const auto add = [&](Msg label, const QString& value) {
        rows.append({MesgText(label, fallbackLanguage), value});
    };
    const auto size = [&](int64_t bytes) { return SizeText(bytes, details, fallbackLanguage); };
    add(Msg::DriveLabel, fDrive);
    // The mount point wins over the UNC path, and the row is left out when both are empty.
    if (!fMountPoint.isEmpty() || !fUNCPath.isEmpty())
        add(Msg::MountPointLabel, fMountPoint.isEmpty() ? fUNCPath : fMountPoint);
    add(Msg::TypeLabel, DriveTypeName(fDriveType));
    add(Msg::FileSystemLabel, fFacts.fileSystem);
    // The serial number appears only in detailed text.
    if (details)
        add(Msg::SerialLabel, fFacts.serial);
    add(Msg::VolumeLabel, fFacts.label);
    add(Msg::SizeLabel, size(fFacts.size));
    add(Msg::ClusterLabel, size(fFacts.clusterSize));
    // USB rows appear only in detailed text, for removable drives, when the setting asks for them.
    // The empty InfoRow sets them apart as a block.
    if (details && fStation.settings.ShowUSBDetails && fDriveType == DRIVE_REMOVABLE) {
        rows.append(InfoRow{});
        add(Msg::UsbModelLabel, fFacts.usbModel);
        add(Msg::UsbSerialLabel, fFacts.usbSerial);
    }
    return rows;
}

QList<InfoRow> TDriveFrame::UsageInfoRows(bool details, bool fallbackLanguage) const {
    // While a job runs the counters are not current, so no usage rows are produced. GetUsageInfo
    // shows a busy message instead.
    if (fFacts.size == 0 || Executing())
        return {};
    QList<InfoRow> rows;
    const auto add = [&](Msg label, const QString& value) {
        rows.append({MesgText(label, fallbackLanguage), value});
    };
    const auto size = [&](int64_t bytes) { return SizeText(bytes, details, fallbackLanguage); };
    add(Msg::FilesLabel, FormatThousands(fDriveFileCount));
    add(Msg::FoldersLabel, FormatThousands(fDriveDirCount));
    add(Msg::UsedLabel, size(fFacts.used));
    add(Msg::UsedOnDiskLabel, size(fDriveUsedOnDisk));
    // The expected change in used space is the project on disk plus what stays, minus what is used
    // now. For example, 3 GB + 1 GB − 2 GB gives +2 GB, and the result is negative when the drive
    // will shrink. It is left out once the copy is complete.
    if (fProject && fDriveState != dsComplete)
        add(Msg::ChangeInUsedLabel,
            size(fProjectSizeOnDisk + fDriveToBeKeptOnDisk - fDriveUsedOnDisk));
    return rows;
}

QString TDriveFrame::GetDriveInfo(bool details, bool fallbackLanguage) const {
    return JoinInfoRows(DriveInfoRows(details, fallbackLanguage));
}

QString TDriveFrame::GetUsageInfo(bool details, bool fallbackLanguage) const {
    // Shown only when facts exist; a drive with no facts gives empty text even while busy.
    if (fFacts.size != 0 && Executing())
        return MesgText(Msg::DriveBusy, fallbackLanguage);
    return JoinInfoRows(UsageInfoRows(details, fallbackLanguage));
}

QString TDriveFrame::GetLabelInfo() const {
    if (fFacts.size == 0)
        return QString();
    if (Executing())
        return QStringLiteral("...");
    // Reuses the project summary format for the drive. size carries the drive's used space on
    // disk, and sizeOnDisk carries the drive's whole size.
    ProjectTotals found;
    found.files = fDriveFileCount;
    found.folders = fDriveDirCount;
    found.size = fDriveUsedOnDisk;
    found.sizeOnDisk = fFacts.size;
    return u'[' + fFacts.label + QStringLiteral("] ") + ProjectSummaryText(found, false, false);
}

QString TDriveFrame::GetStateInfo(bool fallbackLanguage) const {
    QString info = fallbackLanguage ? fStateHintEnglish : fStateText.explanation;
    // A percentage is shown only strictly between 0 and the total, with integer division. For
    // example, 250 of 1000 shows 25, while 0 or 1000 shows none.
    if (fProgressCount > 0 && fProgressCount < fProgressTotal)
        info += QStringLiteral("\n\n(") +
                MesgFormat(Msg::PercentDone, {qlonglong(fProgressCount * 100 / fProgressTotal)},
                           fallbackLanguage) +
                u')';
    return info;
}

QString TDriveFrame::DetailsText(bool details) const {
    QStringList parts;
    // Empty blocks are skipped so that no blank separators pile up.
    for (const QString& part :
         {GetStateInfo(false), GetDriveInfo(details, false), GetUsageInfo(details, false)}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString TDriveFrame::PanelHint() const {
    return DetailsText(true);
}

QString TDriveFrame::AccessibleName() const {
    // The label is added in brackets only when the volume has one.
    const QString drive =
        fFacts.label.isEmpty() ? fDrive : fDrive + QStringLiteral(" [") + fFacts.label + u']';
    return MesgFormat(Msg::DrivePanelName, {drive, fStateText.word});
}

bool TDriveFrame::StateIsAnnounced() const {
    return talvo::StateIsAnnounced(fDriveState, ExecStates());
}

QString TDriveFrame::PanelCaption() const {
    // Puts a semicolon at the end of each line, so "a\nb" becomes "a;\nb".
    return DetailsText(false).replace(u'\n', QStringLiteral(";\n"));
}

} // namespace talvo
