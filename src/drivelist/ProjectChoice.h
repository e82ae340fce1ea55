#pragma once
// A drive panel's project choice: fixed rows (disabled, no project, master), then the
// titles of the open projects a drive can take, those without a critical error, in their
// order (none for a master).
#include <QStringList>
#include <cstdint>

namespace talvo {

class OpenProjectList;
class TTalvoProject;

enum TConnectState : uint8_t { csDisabled, csConnectable, csMaster };

enum ProjectChoiceRow : int {
    kDisabledRow = 0,  // the drive takes no part
    kNoProjectRow = 1, // connectable, no project yet
    kMasterRow = 2,    // the drive is a master: a project is made of it
    kFirstProjectRow = 3,
};

class ProjectChoice {
public:
    explicit ProjectChoice(const OpenProjectList& projects) : fProjects(projects) {}

    const QStringList& Rows() const { return fRows; }
    int Index() const { return fIndex; }
    QString Text() const { return fRows.value(fIndex); }
    // The open project a row names; null for a fixed row or a project closed since.
    TTalvoProject* ProjectAt(int row) const;

    // The rows again from the open projects, and the row chosen for the drive; true when
    // anything shown changed.
    bool Rebuild(TConnectState state, const TTalvoProject* project);
    // The row that shows the drive's connection and project.
    void Select(TConnectState state, const TTalvoProject* project);

private:
    const OpenProjectList& fProjects;
    QStringList fRows;
    int fIndex = 0;
};

} // namespace talvo
