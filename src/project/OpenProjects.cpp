#include "project/OpenProjects.h"

namespace talvo {

bool OpenProjectList::contains(const TTalvoProject* project) const {
    return fProjects.contains(project);
}

void OpenProjectList::Add(TTalvoProject* project) {
    if (!project || fProjects.contains(project))
        return;
    fProjects.append(project);
    Q_EMIT ProjectAdded(project);
}

void OpenProjectList::Remove(TTalvoProject* project) {
    if (!fProjects.contains(project))
        return;
    Q_EMIT ProjectAboutToBeRemoved(project);
    fProjects.removeAll(project);
    Q_EMIT ProjectRemoved(project);
}

void OpenProjectList::Clear() {
    while (!fProjects.isEmpty())
        Remove(fProjects.last());
}

void OpenProjectList::NotifyChanged(TTalvoProject* project) {
    if (fProjects.contains(project))
        Q_EMIT ProjectChanged(project);
}

OpenProjectList& OpenProjects() {
    static OpenProjectList projects;
    return projects;
}

} // namespace talvo
