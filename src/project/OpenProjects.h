#pragma once
// The projects open in this program, in the order they were opened: the one registry of
// them. The project list adds and removes them; titles are made unique against them.
// Whoever offers them (drive panels' project choices) follows the signals; a view of them
// follows the rows of the model, one per project, titled by Qt::DisplayRole.
#include <QAbstractListModel>
#include <QList>

namespace talvo {

class TTalvoProject;

class OpenProjectList : public QAbstractListModel {
    Q_OBJECT
public:
    const QList<TTalvoProject*>& Projects() const { return fProjects; }
    TTalvoProject* ProjectAt(int row) const { return fProjects.value(row); }
    qsizetype size() const { return fProjects.size(); }
    bool isEmpty() const { return fProjects.isEmpty(); }
    TTalvoProject* first() const { return fProjects.first(); }
    bool contains(const TTalvoProject* project) const;
    QList<TTalvoProject*>::const_iterator begin() const { return fProjects.cbegin(); }
    QList<TTalvoProject*>::const_iterator end() const { return fProjects.cend(); }

    void Add(TTalvoProject* project);
    void Remove(TTalvoProject* project);
    void Clear();
    // A project's title, options or results changed (it was scanned again, saved under
    // another name): only open projects are announced.
    void NotifyChanged(TTalvoProject* project);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    void ProjectAdded(TTalvoProject* project);
    // Still in the list and usable; then out of it, and the pointer only names it.
    void ProjectAboutToBeRemoved(TTalvoProject* project);
    void ProjectRemoved(TTalvoProject* project);
    void ProjectChanged(TTalvoProject* project);

private:
    QList<TTalvoProject*> fProjects;
};

OpenProjectList& OpenProjects();

} // namespace talvo
