/*
 * Rebuilds a panel's rows as the fixed texts followed by the titles of the open projects, then
 * chooses the row. Rebuild reports whether either the rows or the chosen row differ from before.
 */
#include "drivelist/ProjectChoice.h"

#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <utility>

namespace talvo {

TTalvoProject* ProjectChoice::ProjectAt(int row) const {
    // Fixed rows name no project.
    if (row < kFirstProjectRow)
        return nullptr;
    for (TTalvoProject* project : fProjects) {
        // The first open project with the row's title wins, and a row past the end matches none.
        if (project->FProjectTitle == fRows.value(row))
            return project;
    }
    return nullptr;
}

bool ProjectChoice::Rebuild(TConnectState state, const TTalvoProject* project) {
    const QStringList shownRows = std::exchange(fRows, {});
    const int shownIndex = fIndex;
    for (int entry = 0; entry < kFirstProjectRow; ++entry)
        fRows << MesgText(Msg(int(Msg::FirstFixedProjectChoice) + entry));
    static_assert(int(Msg::LastFixedProjectChoice) - int(Msg::FirstFixedProjectChoice) + 1 ==
                  kFirstProjectRow);
    // A master is offered only the fixed rows.
    if (state != csMaster) {
        for (const TTalvoProject* open : fProjects) {
            if (!open->CriticalError)
                fRows << open->FProjectTitle;
        }
    }
    Select(state, project);
    return fRows != shownRows || fIndex != shownIndex;
}

void ProjectChoice::Select(TConnectState state, const TTalvoProject* project) {
    // Connect states equal the fixed rows: csDisabled is 0 (kDisabledRow), csConnectable is 1
    // (kNoProjectRow) and csMaster is 2 (kMasterRow).
    int wanted = state;
    if (state == csConnectable && project && !project->CriticalError) {
        // The search starts past the fixed rows, so a title equal to a fixed text still finds its
        // own row. A title that is not listed keeps the no-project row.
        const qsizetype listed = fRows.indexOf(project->FProjectTitle, kFirstProjectRow);
        if (listed >= 0)
            wanted = int(listed);
    }
    fIndex = wanted;
}

} // namespace talvo
