#pragma once
// What a drive chosen as master makes a project of: its whole content, under a title and
// a volume label taken from the drive.
#include <QString>

namespace talvo {

struct MasterProject {
    QString title;
    QString sourceFolder;
    QString volumeLabel;
};

// A volume with a label gives that label as title and volume label; any other place its
// path as title and its own folder name as volume label. mountPoint is empty unless the
// drive is a volume's root.
MasterProject MasterProjectOf(const QString& drive, const QString& mountPoint,
                              const QString& volumeLabel);

} // namespace talvo
