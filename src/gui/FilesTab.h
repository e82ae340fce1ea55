#pragma once
// The editor's "Files in project" page: a browser of the computer's folders and files
// beside the project's file specifications (source, target, file count, size and
// description), which the operator adds to, edits, removes and orders.
#include "gui/EditorTab.h"

#include <QStringList>

class QFileSystemModel;
class QListView;
class QMouseEvent;
class QSplitter;
class QTableWidget;
class QTreeView;

namespace talvo {

class FilesTab : public EditorTab {
    Q_OBJECT
public:
    explicit FilesTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    // The counts and sizes of the project's specifications, as its last scan found them.
    void ShowSpecTotals(const TTalvoProject& project);
    // The browser opens on folder when it exists.
    void BrowseFolder(const QString& folder);
    QString BrowsedFolder() const;
    // Paths added together: one pattern when it finds exactly them (see CommonSourcePattern).
    void AddPaths(const QStringList& paths, const QString& baseDir);
    QSplitter* BrowserSplitter() const { return fSplitter; }
    QSplitter* FolderSplitter() const { return fFolderSplitter; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RevealBrowsedFolder();
    void BrowseRowFolder(int row);
    void DragRow(const QMouseEvent* event);
    void ScrollToBrowsedFolder();
    void AddFileSpec(const QString& source);
    void AddSelected();
    void NewSpec();
    void RemoveSpec();
    void SwapSpec(int offset);
    void MoveSpec(int from, int to);
    int LastRow() const;
    bool RowHasSource(int row) const;
    void SetColumnWidths();

    QFileSystemModel* fFolders;
    QFileSystemModel* fFiles;
    QTreeView* fFolderTree;
    QListView* fFileList;
    QTableWidget* fGrid;
    QSplitter* fSplitter;
    QSplitter* fFolderSplitter;
    QWidget* fLastSelectedControl = nullptr;
    QString fBaseDir;
    QString fBrowsedFolder;
    int fDragFromRow = -1;
};

} // namespace talvo
