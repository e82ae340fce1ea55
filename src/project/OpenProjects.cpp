/*
 * Keeps the open projects both as a Qt list model and as a process-wide registry. Add, Remove and
 * NotifyChanged wrap each list change in the model's row notifications and then emit the project
 * signals. The list holds plain pointers and never deletes the projects it drops.
 */
#include "project/OpenProjects.h"

#include "project/TalvoProject.h"

namespace talvo {

bool OpenProjectList::contains(const TTalvoProject* project) const {
    return fProjects.contains(project);
}

void OpenProjectList::Add(TTalvoProject* project) {
    // Null and already listed projects are ignored.
    if (!project || fProjects.contains(project))
        return;
    beginInsertRows({}, int(fProjects.size()), int(fProjects.size()));
    fProjects.append(project);
    endInsertRows();
    Q_EMIT ProjectAdded(project);
}

void OpenProjectList::Remove(TTalvoProject* project) {
    const int row = int(fProjects.indexOf(project));
    if (row < 0)
        return;
    // The project is announced while it is still in the list; ProjectRemoved follows only after
    // its row is gone.
    Q_EMIT ProjectAboutToBeRemoved(project);
    beginRemoveRows({}, row, row);
    fProjects.removeAt(row);
    endRemoveRows();
    Q_EMIT ProjectRemoved(project);
}

void OpenProjectList::Clear() {
    // Removing from the end keeps every row index valid, and each project still gets its signals.
    while (!fProjects.isEmpty())
        Remove(fProjects.last());
}

void OpenProjectList::NotifyChanged(TTalvoProject* project) {
    const int row = int(fProjects.indexOf(project));
    if (row < 0)
        return;
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT ProjectChanged(project);
}

int OpenProjectList::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(fProjects.size());
}

QVariant OpenProjectList::data(const QModelIndex& index, int role) const {
    const TTalvoProject* project = ProjectAt(index.row());
    // ProjectAt gives null for a row out of range, through QList::value.
    if (!project || index.parent().isValid() || role != Qt::DisplayRole)
        return {};
    return project->FProjectTitle;
}

OpenProjectList& OpenProjects() {
    // Created on first use and shared by every caller.
    static OpenProjectList projects;
    return projects;
}

} // namespace talvo
