#include "copy/PlayerFiles.h"

#include "copy/DriveListing.h"

#include "project/TalvoProject.h"
#include "support/FolderMacros.h"
#include "support/NameCleaning.h"
#include "support/TextUtils.h"

namespace talvo {

namespace {

QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

bool IsPlayerIndexFile(const QString& path) {
    static const QStringList names = {"music.lib", "music.sec", "settings.dat", "temp.dat",
                                      "time.dat"};
    // A leading dot is how this system hides a file, not part of the name a player gives
    // it: without this, a hidden index file could never be recognised.
    QString name = FileNameOf(path);
    if (name.startsWith(u'.'))
        name.remove(0, 1);
    for (const QString& indexName : names) {
        if (SameText(name, indexName))
            return true;
    }
    return false;
}

bool PlayerIndexFilesInSubFolders(const TTalvoProject* project) {
    return project && project->FTargetPlayer == u"Talvo";
}

bool IsRemovablePlayerFile(const TTalvoProject* project, const QString& relativePath, bool hidden) {
    if (PlayerIndexFilesInSubFolders(project))
        return IsPlayerIndexFile(relativePath);
    return hidden && IsInTopFolder(relativePath) && IsPlayerIndexFile(relativePath);
}

QString DeviceLogFileName(const TTalvoProject* project) {
    if (!project)
        return AppTitle() + QStringLiteral(".log");
    return AppTitle() + u' ' + SanitizeFileName(project->FProjectTitle, true) +
           QStringLiteral(".log");
}

bool IsDeviceLogFile(const TTalvoProject* project, const QString& relativePath) {
    return IsInTopFolder(relativePath) && SameText(relativePath, DeviceLogFileName(project));
}

} // namespace talvo
