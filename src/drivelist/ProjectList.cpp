/*
 * Owns the open projects, each with a number that counts up from 1 and is never reused, and
 * registers each one with OpenProjects while it lives. Opening a name either flashes a project
 * already open, loads a project file into a new project, or adds the name as a source to the
 * project being collected. Scans wait while fWorkingOn reports a project busy. Saving and closing
 * ask the operator later, and the callbacks look projects up by number, so one closed in the
 * meantime is found as null.
 */
#include "drivelist/ProjectList.h"

#include "app/ProgramSettings.h"
#include "drives/DriveIdentity.h"
#include "drives/VolumeInfo.h"
#include "project/OpenProjects.h"
#include "project/ProjectFromFolder.h"
#include "project/TalvoProject.h"
#include "project/Tracks.h"
#include "support/FileDialogs.h"
#include "support/FolderMacros.h"
#include "support/MessageDialogs.h"
#include "support/NameCleaning.h"
#include "support/PathUtils.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

#include <QFileInfo>
#include <algorithm>

namespace talvo {

TProjectList::TProjectList(QObject* parent) : QObject(parent) {}

TProjectList::~TProjectList() {
    // Each project leaves OpenProjects before its unique pointer frees it.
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
    // The third project kept is named "ProjectFrame3"; a project that is not listed gets an empty
    // name.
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
    // fMade only grows, so the first number is 1 and a closed project's number never returns.
    fEntries.push_back({std::move(project), ++fMade});
    TTalvoProject* kept = fEntries.back().project.get();
    OpenProjects().Add(kept);
    return kept;
}

TTalvoProject* TProjectList::CreateProject(const QString& title, const QString& sourceFolder,
                                           const QString& volumeLabel) {
    // Sources added after this start a new project; CollectSource assigns the result only after
    // this reset.
    fLastCreated = nullptr;
    return Keep(NewFolderProject(title, sourceFolder, volumeLabel));
}

bool TProjectList::IsProjectFile(const QString& name) {
    const QString extension = FileExtension(name);
    // The extension is compared without regard to case.
    return SameText(extension, QStringLiteral("talvo")) ||
           SameText(extension, QStringLiteral("plvcopy"));
}

TTalvoProject* TProjectList::FindProjectByFileName(const QString& file) const {
    // Templates never count as the open copy of their file.
    for (const Entry& entry : fEntries)
        if (!entry.project->FTemplate && SameText(entry.project->FFileName, file))
            return entry.project.get();
    return nullptr;
}

TTalvoProject* TProjectList::OpenProjectFromFile(const QString& name) {
    // A pipe or a device would block the window while it is read, or never end.
    if (const QFileInfo info(name); info.exists() && !info.isFile() && !info.isDir()) {
        ShowErrorMesg(Msg::NeitherProjectNorFolder, {name}, MesgText(Msg::OpenFailed));
        return nullptr;
    }
    // Folders, volumes and loose files are collected as sources.
    if (!IsProjectFile(name))
        return CollectSource(name);
    fLastCreated = nullptr;
    // An absolute path lets a relative name match the project already open.
    const QString file = QFileInfo(name).absoluteFilePath();
    if (TTalvoProject* open = FindProjectByFileName(file)) {
        Q_EMIT FlashWanted(open);
        return open;
    }
    // An untitled project is registered before it is loaded.
    TTalvoProject* project = CreateProject(QString(), QString(), QString());
    project->LoadFromFile(file);
    // The loading ends after its scan (the project counts as unchanged only then): the
    // views are told again what the finished project is.
    OpenProjects().NotifyChanged(project);
    return project;
}

// The first name titles the project: a volume by its label, a folder by its path.
TTalvoProject* TProjectList::CollectSource(const QString& name) {
    // The first name since a reset makes the project and later ones join it: a volume labelled
    // "STICK" gives title and label "STICK", and "/data/photos" gives that title and the label
    // "photos".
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
    // Every name, including the first, becomes a file spec of the project.
    project->AddFileSpec(name, QString(), QString());
    UpdateSourceList(project);
    return project;
}

void TProjectList::UpdateSourceList(TTalvoProject* project) {
    // A busy project is queued once and scanned later by RescanWaiting.
    if (fWorkingOn && fWorkingOn(project)) {
        if (std::find(fWaitingScans.begin(), fWaitingScans.end(), project) == fWaitingScans.end())
            fWaitingScans.push_back(project);
        return;
    }
    // A project scanned now no longer waits.
    std::erase(fWaitingScans, project);
    project->UpdateSourceList();
}

void TProjectList::UpdateSourceLists() {
    for (TTalvoProject* project : Projects())
        UpdateSourceList(project);
}

// A project whose drives still work stays waiting: UpdateSourceList keeps it so.
void TProjectList::RescanWaiting() {
    // A copy, because UpdateSourceList erases from and adds to fWaitingScans during the loop.
    const std::vector<TTalvoProject*> waiting = fWaitingScans;
    for (TTalvoProject* project : waiting)
        UpdateSourceList(project);
}

void TProjectList::SaveProject(TTalvoProject* project, std::function<void(bool)> saved) {
    // A template, an unnamed project or a failed write goes to Save As; saved(true) follows only a
    // successful write.
    if (project->FTemplate || project->FFileName.isEmpty() ||
        !project->SaveToFile(project->FFileName))
        return SaveProjectAs(project, std::move(saved));
    if (saved)
        saved(true);
}

// A file that cannot be written is said by SaveToFile; the operator is asked again.
void TProjectList::SaveProjectAs(TTalvoProject* project, std::function<void(bool)> saved) {
    const bool useSaveDir =
        project->FFileName.isEmpty() || StartsWithText(ProgDataDir(), project->FFileName, true);
    const SaveFileQuestion question{useSaveDir ? Settings().SaveProjectDir : project->GetFileDir(),
                                    project->FFileName.isEmpty()
                                        ? SanitizeFileName(project->FProjectTitle, true)
                                        : project->GetFileName(),
                                    {MesgText(Msg::ProjectFileKind), QStringLiteral("talvo")}};
    AskSaveFileNameLater(
        this, question, [this, id = ProjectId(project), saved](const QString& chosen) {
            TTalvoProject* asked = ProjectWithId(id);
            if (asked && !chosen.isEmpty()) {
                // The chosen folder is remembered with a trailing "/" even when the write then
                // fails.
                Settings().SaveProjectDir = QFileInfo(chosen).absolutePath() + u'/';
                // After a failed write the operator is asked again, and the same callback waits
                // for that answer.
                if (!asked->SaveToFile(chosen))
                    return SaveProjectAs(asked, saved);
            }
            // A cancelled dialog or a project closed meanwhile reports false.
            if (saved)
                saved(asked && !chosen.isEmpty());
        });
}

bool TProjectList::Working(const TTalvoProject* project) const {
    return fWorkingOn && fWorkingOn(project);
}

bool TProjectList::CloseProject(TTalvoProject* project) {
    // A project that is not listed, or whose drives are working, stays open.
    if (ProjectId(project) == 0 || Working(project))
        return false;
    // Only an unmodified project closes at once; a modified one returns false even if the answer
    // closes it later.
    if (!project->Modified) {
        Close(project);
        return true;
    }
    const int id = ProjectId(project);
    AskToClose({id}, [this, id](bool mayClose) {
        TTalvoProject* asked = ProjectWithId(id);
        // The project may have started working while the operator was asked.
        if (mayClose && asked && !Working(asked))
            Close(asked);
    });
    return false;
}

void TProjectList::Close(TTalvoProject* project) {
    // Any close ends the current collection of sources.
    fLastCreated = nullptr;
    std::erase(fWaitingScans, project);
    // The project leaves OpenProjects before erasing its entry frees it.
    OpenProjects().Remove(project);
    std::erase_if(fEntries,
                  [project](const Entry& entry) { return entry.project.get() == project; });
}

bool TProjectList::AnyModified() const {
    return std::any_of(fEntries.begin(), fEntries.end(),
                       [](const Entry& entry) { return entry.project->Modified; });
}

void TProjectList::AskToCloseAll(std::function<void(bool)> mayClose) {
    std::vector<int> ids;
    for (const Entry& entry : fEntries)
        ids.push_back(entry.number);
    AskToClose(std::move(ids), std::move(mayClose));
}

void TProjectList::AskToClose(std::vector<int> ids, std::function<void(bool)> mayClose) {
    TTalvoProject* project = nullptr;
    // Numbers of closed or unmodified projects are dropped from the front, which stops at the
    // first modified one.
    while (!ids.empty() && !project) {
        project = ProjectWithId(ids.front());
        if (project && !project->Modified)
            project = nullptr;
        if (!project)
            ids.erase(ids.begin());
    }
    if (!project) {
        // Even with nothing to ask, the answer comes queued, after this call returns, as it does
        // after a question.
        QMetaObject::invokeMethod(
            this, [mayClose] { mayClose(true); }, Qt::QueuedConnection);
        return;
    }
    const Question question =
        YesNoCancelQuestion({Msg::SaveChangesQuestion}, {project->FProjectTitle});
    AskLater(this, question, [this, ids, mayClose](ModalResult answer) {
        // next drops the front number, which is the project just asked about.
        const auto next = [this, ids, mayClose] {
            AskToClose({ids.begin() + 1, ids.end()}, mayClose);
        };
        TTalvoProject* asked = ProjectWithId(ids.front());
        // No moves on without saving, and so does Yes for a project closed meanwhile. Cancel stops
        // the whole chain with false.
        if (answer == mrNo || (answer == mrYes && !asked))
            return next();
        if (answer != mrYes)
            return mayClose(false);
        // A failed or cancelled save stops the chain with false.
        SaveProject(asked, [next, mayClose](bool saved) { saved ? next() : mayClose(false); });
    });
}

} // namespace talvo
