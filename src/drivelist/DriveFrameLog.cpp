/*
 * Keeps a drive panel's device log as a list of timestamped lines in fDeviceLog and mirrors the
 * main events to the program log. ReplaceLogMessage starts the list afresh with a title, the
 * drive's facts and a rule. AddLogMessage and AppendLogMessage then grow it, each emitting a
 * signal so that a viewer can follow line by line. StoreLogs joins the list into a file on the
 * drive, off the event loop, and flushes the program log. It then reports a failed write back on
 * the panel before calling its continuation.
 */
#include "drivelist/DriveFrame.h"

#include "app/ProgramLog.h"
#include "copy/PlayerFiles.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/DriveStateGroups.h"
#include "drives/DriveIdentity.h"
#include "project/CheckRules.h"
#include "project/ProjectSummary.h"
#include "project/TalvoProject.h"
#include "support/DeviceWork.h"
#include "support/FileUtils.h"
#include "support/FolderMacros.h"
#include "support/TextUtils.h"

#include <QSaveFile>

// A drive panel's device log: its header, the job's lines, state changes and the
// summary after a job, kept for the panel and written onto the drive after a copy.
namespace talvo {

namespace {

// Rule that frames the drive summary in the program log, above and below it.
const QString kRule = QStringLiteral("----------------");

// Everything the background write needs. The worker lambda captures it by value and reads no panel
// members.
struct DeviceLogCopy {
    DriveLook look;
    QString path;
    QByteArray text;
};

// A drive that went away leaves its mount folder behind, on the disk below: the log must
// not land there.
bool WriteDeviceLog(const DeviceLogCopy& copy) {
    // Returning false here is reported by StoreLogs as a failed write, just like an I/O error.
    if (copy.look.mountedVolume && !IsVolumeRoot(copy.look.drive))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed open leaves no truncated log behind.
    QSaveFile file(copy.path);
    return file.open(QIODevice::WriteOnly) && file.write(copy.text) == copy.text.size() &&
           file.commit();
}

QString PlainCheckText(const QString& html) {
    QString text = HtmlToPlainText(html);
    // Collapses the blank lines that the HTML conversion leaves between paragraphs, so that each
    // check line follows the previous one directly.
    return text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
}

} // namespace

void TDriveFrame::LogStateChange(TDriveState requested) {
    QString line = QStringLiteral("Drive %1 is %2").arg(fDrive, fStateLabelEnglish);
    const QString time = ElapsedText();
    // Finished states read "... in 3:10" and failed states read "... after 3:10". Every other
    // state, or an empty elapsed time, adds no time at all.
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
    // On an empty log a timestamped empty line is made first, which also emits LogLineAdded. The
    // appended text then extends that line.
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
    // Everything logged before is dropped. LogRestarted tells viewers to throw away their own
    // copy.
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
    // Goes only to the program log, not into the device log.
    LogMessage(kRule + QStringLiteral("\nDrive %1 information:\n").arg(fDrive) +
               GetDriveInfo(true, true) + QStringLiteral("\n\n") + GetUsageInfo(true, true) +
               u'\n' + kRule);
}

// Writing waits for the stick and the program log's disk: it runs off the event loop, and
// `then` runs when it has ended.
void TDriveFrame::StoreLogs(bool toDrive, bool online, const std::function<void()>& then) {
    std::optional<DeviceLogCopy> copy;
    // When there is no drive write, or the drive is offline, the optional stays empty and the
    // worker reports false.
    if (toDrive && online)
        copy = DeviceLogCopy{HowToLook(), fDrive + DeviceLogFileName(fProject),
                             fDeviceLog.join(u'\n').toUtf8() + '\n'};
    RunDeviceWork(
        this,
        [copy] {
            const bool written = copy && WriteDeviceLog(*copy);
            // The program log is flushed whether or not a device log was written.
            FlushProgramLog();
            return written;
        },
        [this, toDrive, then](bool written) {
            // toDrive with an offline drive also lands here, because no copy was made.
            if (toDrive && !written)
                LogMessage(
                    QStringLiteral("Unable to write Log file to Drive %1 [FAILED]").arg(fDrive));
            // Runs in every case, after any failure has been logged.
            then();
        });
}

} // namespace talvo
