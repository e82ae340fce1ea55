/*
 * Builds a titled project with a cleaned volume label. Given a folder, the project quick-formats
 * the drive and adds that folder as its one scanned specification.
 */
#include "project/ProjectFromFolder.h"

#include "support/NameCleaning.h"

namespace talvo {

std::unique_ptr<TTalvoProject> NewFolderProject(const QString& title, const QString& sourceFolder,
                                                const QString& volumeLabel) {
    auto project = std::make_unique<TTalvoProject>(title);
    project->FDriveVolume = SanitizeVolumeLabel(volumeLabel, QString(), true);
    // Without a folder, the project has no specification and keeps its constructed drive setting.
    if (!sourceFolder.isEmpty()) {
        project->FInitializeDrive = DriveInitialization::QuickFormat;
        project->AddFileSpec(sourceFolder, QString(), QString());
        project->UpdateSourceList();
    }
    return project;
}

} // namespace talvo
