/*
 * A labelled volume root gives its label; any other place gives its path and its last folder name.
 */
#include "drivelist/MasterProject.h"

#include "support/PathUtils.h"

namespace talvo {

MasterProject MasterProjectOf(const QString& drive, const QString& mountPoint,
                              const QString& volumeLabel) {
    if (!mountPoint.isEmpty() && !volumeLabel.isEmpty())
        return {volumeLabel, drive, volumeLabel};
    const QString path = StripTrailingDelimiter(drive);
    // For "/data/photos/" the title is "/data/photos" and the label "photos"; a path without "/"
    // is its own label.
    return {path, drive, path.mid(path.lastIndexOf(u'/') + 1)};
}

} // namespace talvo
