#include "copy/DriveListing.h"

#include "support/TextUtils.h"

#include <QDir>

namespace talvo {

QList<DriveEntry> ListDriveFolder(const QString& drivePath, const QString& folder) {
    const QFileInfoList infos =
        QDir(drivePath + folder)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
    QList<DriveEntry> entries;
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos) {
        if (folder.isEmpty() &&
            SameText(info.fileName(), QStringLiteral("System Volume Information")))
            continue;
        const bool isFolder = info.isDir() && !info.isSymLink();
        entries.append({folder + info.fileName(), isFolder, info.fileName().startsWith(u'.'),
                        isFolder ? 0 : info.size()});
    }
    return entries;
}

} // namespace talvo
