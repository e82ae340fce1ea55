#include "drivelist/ProjectList.h"

#include "drives/DriveIdentity.h"
#include "drives/VolumeInfo.h"
#include "project/OpenProjects.h"
#include "project/ProjectFromFolder.h"
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"

#include <QFileInfo>
#include <algorithm>

namespace talvo {

TProjectList::TProjectList(QObject* parent) : QObject(parent) {}

TProjectList::~TProjectList() {
    for (const Entry& entry : fEntries)
        OpenProjects().Remove(entry.project.get());
}

std::vector<TTalvoProject*> TProjectList::Projects() const {
    std::vector<TTalvoProject*> projects;
    for (const Entry& entry : fEntries)
        projects.push_back(entry.project.get());
    return projects;
}

QString TProjectList::PanelName(const TTalvoProject* project) const {
    const int id = ProjectId(project);
    return id > 0 ? QStringLiteral("ProjectFrame%1").arg(id) : QString();
}

int TProjectList::ProjectId(const TTalvoProject* project) const {
    for (const Entry& entry : fEntries)
        if (entry.project.get() == project)
            return entry.number;
    return 0;
}

TTalvoProject* TProjectList::ProjectWithId(int id) const {
    for (const Entry& entry : fEntries)
        if (entry.number == id)
            return entry.project.get();
    return nullptr;
}

TTalvoProject* TProjectList::Keep(std::unique_ptr<TTalvoProject> project) {
    fEntries.push_back({std::move(project), ++fMade});
    TTalvoProject* kept = fEntries.back().project.get();
    Q_EMIT ProjectOpened(kept);
    return kept;
}

TTalvoProject* TProjectList::CreateProject(const QString& title, const QString& sourceFolder,
                                           const QString& volumeLabel) {
    fLastCreated = nullptr;
    return Keep(NewOpenProject(title, sourceFolder, volumeLabel));
}

bool TProjectList::IsProjectFile(const QString& name) {
    const QString extension = FileExtension(name);
    return SameText(extension, QStringLiteral("talvo")) ||
           SameText(extension, QStringLiteral("plvcopy"));
}

TTalvoProject* TProjectList::FindProjectByFileName(const QString& file) const {
    for (const Entry& entry : fEntries)
        if (!entry.project->FTemplate && SameText(entry.project->FFileName, file))
            return entry.project.get();
    return nullptr;
}

TTalvoProject* TProjectList::OpenProjectFromFile(const QString& name) {
    if (!IsProjectFile(name))
        return CollectSource(name);
    fLastCreated = nullptr;
    const QString file = QFileInfo(name).absoluteFilePath();
    if (TTalvoProject* open = FindProjectByFileName(file)) {
        Q_EMIT FlashWanted(open);
        return open;
    }
    TTalvoProject* project = CreateProject(QString(), QString(), QString());
    project->LoadFromFile(file);
    // The loading ends after its scan (the project counts as unchanged only then): the
    // views are told again what the finished project is.
    OpenProjects().NotifyChanged(project);
    return project;
}

// The first name titles the project: a volume by its label, a folder by its path.
TTalvoProject* TProjectList::CollectSource(const QString& name) {
    if (!fLastCreated) {
        const std::optional<VolumeFacts> volume =
            IsVolumeRoot(name) ? QueryVolume(name) : std::nullopt;
        const QString label = volume ? volume->label : QString();
        const QString folder = StripTrailingDelimiter(name);
        if (!label.isEmpty())
            fLastCreated = CreateProject(label, QString(), label);
        else if (name.endsWith(u'/') || QFileInfo(name).isDir())
            fLastCreated = CreateProject(folder, QString(), QFileInfo(folder).fileName());
        else
            fLastCreated = CreateProject(name, QString(), QString());
    }
    TTalvoProject* project = fLastCreated;
    project->AddFileSpec(name, QString(), QString());
    UpdateSourceList(project);
    return project;
}

void TProjectList::UpdateSourceList(TTalvoProject* project) {
    if (fWorkingOn && fWorkingOn(project)) {
        if (std::find(fWaitingScans.begin(), fWaitingScans.end(), project) == fWaitingScans.end())
            fWaitingScans.push_back(project);
        return;
    }
    std::erase(fWaitingScans, project);
    project->UpdateSourceList();
}

void TProjectList::UpdateSourceLists() {
    for (TTalvoProject* project : Projects())
        UpdateSourceList(project);
}

// A project whose drives still work stays waiting: UpdateSourceList keeps it so.
void TProjectList::RescanWaiting() {
    const std::vector<TTalvoProject*> waiting = fWaitingScans;
    for (TTalvoProject* project : waiting)
        UpdateSourceList(project);
}

bool TProjectList::CloseProject(TTalvoProject* project) {
    const auto owned = std::find_if(fEntries.begin(), fEntries.end(), [project](const Entry& e) {
        return e.project.get() == project;
    });
    if (owned == fEntries.end() || (fWorkingOn && fWorkingOn(project)) || !project->OkToClose())
        return false;
    fLastCreated = nullptr;
    std::erase(fWaitingScans, project);
    Q_EMIT ProjectClosing(project);
    std::unique_ptr<TTalvoProject> closing = std::move(owned->project);
    fEntries.erase(owned);
    OpenProjects().Remove(closing.get());
    return true;
}

bool TProjectList::OkToClose() const {
    return std::all_of(fEntries.begin(), fEntries.end(),
                       [](const Entry& entry) { return entry.project->OkToClose(); });
}

} // namespace talvo
