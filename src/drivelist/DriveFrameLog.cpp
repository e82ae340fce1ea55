#include "drivelist/DriveFrame.h"

#include "app/ProgramLog.h"
#include "copy/PlayerFiles.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/DriveStateGroups.h"
#include "players/CheckRules.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/TextUtils.h"

#include <QSaveFile>

// A drive panel's device log: its header, the job's lines, state changes and the
// summary after a job, kept for the panel and written onto the drive after a copy.
namespace talvo {

namespace {

const QString kRule = QStringLiteral("----------------");

QString PlainCheckText(const QString& html) {
    QString text = HtmlToPlainText(html);
    return text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
}

} // namespace

void TDriveFrame::LogStateChange(TDriveState requested) {
    QString line = QStringLiteral("Drive %1 is %2").arg(fDrive, fStateLabelEnglish);
    const QString time = ElapsedText();
    if (!time.isEmpty() && FinishedStates.Contains(requested))
        line += QStringLiteral(" in ") + time;
    else if (!time.isEmpty() && FailedStates.Contains(requested))
        line += QStringLiteral(" after ") + time;
    AddMainLogMessage(line + QStringLiteral(" - ") + fStateHintEnglish);
}

void TDriveFrame::AddLogMessage(const QString& text) {
    fDeviceLog.append(TimestampLine(text));
    Q_EMIT LogLineAdded(fDeviceLog.last());
}

void TDriveFrame::AppendLogMessage(const QString& text) {
    if (fDeviceLog.isEmpty())
        AddLogMessage(QString());
    fDeviceLog.last() += text;
    Q_EMIT LogLineExtended(text);
}

void TDriveFrame::AddMainLogMessage(const QString& text) {
    AddLogMessage(text);
    LogMessage(text);
}

void TDriveFrame::ReplaceLogMessage() {
    fDeviceLog = QStringList{AppTitle() + u' ' + ProgramVersion() + QStringLiteral(" device log")};
    fDeviceLog << GetDriveInfo(true, true).split(u'\n') << QStringLiteral("----------------");
    Q_EMIT LogRestarted();
}

void TDriveFrame::LogRefusal(const TTalvoProject& project) {
    AddMainLogMessage(QStringLiteral("Drive %1 refused: ").arg(fDrive) +
                      CriticalRefusalLine(project));
}

void TDriveFrame::AddCopyLogEntries() {
    if (!fProject->DupeCheckText.isEmpty())
        AddLogMessage(fProject->DupeCheckText);
    if (!fProject->ExclCheckText.isEmpty())
        AddLogMessage(fProject->ExclCheckText);
    if (!fProject->RuleCheckText.isEmpty())
        AddLogMessage(PlainCheckText(fProject->RuleCheckText));
    if (fProject->CriticalError)
        AddLogMessage(QStringLiteral("Project contains one or more critical errors, and cannot "
                                     "be attached or copied to any device"));
    if (!fProject->FChangeResultList.isEmpty())
        AddLogMessage(HtmlToPlainText(ChangeResultSummary(*fProject, false)) + u'\n' +
                      HtmlToPlainText(fProject->FChangeResultList.join(u'\n')));
}

void TDriveFrame::LogDriveSummary() {
    LogMessage(kRule + QStringLiteral("\nDrive %1 information:\n").arg(fDrive) +
               GetDriveInfo(true, true) + QStringLiteral("\n\n") + GetUsageInfo(true, true) +
               u'\n' + kRule);
}

// A drive that went away leaves its mount folder behind, on the disk below: the log must
// not land there.
void TDriveFrame::WriteDeviceLogToDrive(bool online) {
    QSaveFile file(fDrive + DeviceLogFileName(fProject));
    const QByteArray text = fDeviceLog.join(u'\n').toUtf8() + '\n';
    if (!online || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size() ||
        !file.commit())
        LogMessage(QStringLiteral("Unable to write Log file to Drive %1 [FAILED]").arg(fDrive));
}

} // namespace talvo
