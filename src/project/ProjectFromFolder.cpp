#include "project/ProjectFromFolder.h"

#include "project/OpenProjects.h"
#include "support/NameCleaning.h"

namespace talvo {

namespace {} // namespace

std::unique_ptr<TTalvoProject> NewOpenProject(const QString& title, const QString& sourceFolder,
                                              const QString& volumeLabel) {
    auto project = std::make_unique<TTalvoProject>(title);
    OpenProjects().Add(project.get());
    project->FDriveVolume = SanitizeVolumeLabel(volumeLabel, QString(), true);
    if (!sourceFolder.isEmpty()) {
        project->FInitializeDrive = DriveInitialization::QuickFormat;
        project->AddFileSpec(sourceFolder, QString(), QString());
        project->UpdateSourceList();
    }
    return project;
}

} // namespace talvo
