/*
 * Writes a volume's label in place of the one it has. SetVolumeLabel asks which file system the
 * path lies on, cleans the label for it and picks that file system's command-line tool. It then
 * hands ChangeVolumeOffline a callback that does the writing while the volume is off its folder.
 * The callback goes through the UDisks2 service when the volume comes with one, else runs the tool
 * on the device and logs the command line.
 */
#include "drives/VolumeLabel.h"

#include "drives/DriveJob.h"
#include "drives/ExternalProgram.h"
#include "drives/OfflineVolumeChange.h"
#include "drives/UDisksBlock.h"
#include "drives/VolumeInfo.h"
#include "support/NameCleaning.h"

#include <QStringList>

namespace talvo {

namespace {

// Matched by prefix, so both "FAT" and "FAT32" reach fatlabel. An empty result means no tool,
// which SetVolumeLabel turns into a logged failure.
QString LabelTool(const QString& fileSystem) {
    if (fileSystem.startsWith(u"FAT"))
        return QStringLiteral("fatlabel");
    if (fileSystem == u"exFAT")
        return QStringLiteral("exfatlabel");
    if (fileSystem == u"NTFS")
        return QStringLiteral("ntfslabel");
    return QString();
}

// An empty label removes the volume's label.
QStringList LabelArguments(const QString& tool, const QString& device, const QString& label) {
    // Only fatlabel gets -r. The other tools receive the empty label as their second argument.
    if (label.isEmpty() && tool == u"fatlabel")
        return {"-r", device};
    return {device, label};
}

} // namespace

QString VolumeLabelFor(const QString& label, const QString& fileSystem) {
    return SanitizeVolumeLabel(label, fileSystem, true);
}

bool SetVolumeLabel(DriveJob& job, const QString& drivePath, const QString& label,
                    QString* mountedOn) {
    const std::optional<VolumeFacts> facts = QueryVolume(drivePath);
    // When nothing is mounted at the path, the file system is empty, LabelTool finds no tool and
    // the call fails before the volume is touched.
    const QString fileSystem = facts ? facts->fileSystem : QString();
    const QString cleaned = VolumeLabelFor(label, fileSystem);
    const QString tool = LabelTool(fileSystem);
    if (tool.isEmpty()) {
        job.Log(QStringLiteral("Label [FAILED] %1 has no label tool for its file system %2")
                    .arg(drivePath, fileSystem));
        return false;
    }
    const auto change = [&](const OfflineVolume& volume) {
        // With a service the tool is not used: the label goes through UDisks2, and LogDeviceResult
        // logs the outcome and gives the result.
        if (volume.service)
            return LogDeviceResult(
                job, QStringLiteral("Label %1 through UDisks2: \"%2\"").arg(drivePath, cleaned),
                volume.service->SetLabel(cleaned));
        const QStringList arguments = LabelArguments(tool, volume.device, cleaned);
        job.Log(QStringLiteral("Label %1: %2 %3").arg(drivePath, tool, CommandLineText(arguments)));
        return ExecAndWait(job, tool, arguments);
    };
    return ChangeVolumeOffline(job, QStringLiteral("Label"), drivePath, change, mountedOn);
}

} // namespace talvo
