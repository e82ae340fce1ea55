#include "copy/DriveListing.h"

#include "drives/MountTable.h"
#include "drives/VolumeProbe.h"
#include "support/TextUtils.h"

#include <QDir>

namespace talvo {

namespace {

// The FUSE driver for FAT shows the volume-label entry of the root folder as an empty
// file, named as an 8.3 name would be ("Copy Test" becomes "CopyTes.t"). It is no content
// and must neither be counted nor deleted. Empty when the destination is no such volume.
QString FuseFatLabelEntry(const QString& drivePath) {
    const std::optional<MountEntry> mount = MountAt(ReadMountTable(), NormalFolderPath(drivePath));
    if (!mount || mount->fsType != u"fuse" || !mount->HasDeviceSource())
        return QString();
    const std::optional<VolumeSignature> signature = ProbeVolume(mount->source);
    if (!signature || signature->type != u"vfat" || signature->label.isEmpty())
        return QString();
    const QString label = signature->label.leftJustified(11);
    const QString name = label.left(8).remove(u' ');
    const QString extension = label.mid(8, 3).remove(u' ');
    return extension.isEmpty() ? name : name + u'.' + extension;
}

bool IsHiddenFromWalks(const QFileInfo& info, const QString& labelEntry) {
    return SameText(info.fileName(), QStringLiteral("System Volume Information")) ||
           (!labelEntry.isEmpty() && info.fileName() == labelEntry && info.isFile() &&
            info.size() == 0);
}

} // namespace

QList<DriveEntry> ListDriveFolder(const QString& drivePath, const QString& folder) {
    const QFileInfoList infos =
        QDir(drivePath + folder)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
    const QString labelEntry = folder.isEmpty() ? FuseFatLabelEntry(drivePath) : QString();
    QList<DriveEntry> entries;
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos) {
        if (folder.isEmpty() && IsHiddenFromWalks(info, labelEntry))
            continue;
        const bool isFolder = info.isDir() && !info.isSymLink();
        entries.append({folder + info.fileName(), isFolder, info.fileName().startsWith(u'.'),
                        isFolder ? 0 : info.size()});
    }
    return entries;
}

} // namespace talvo
