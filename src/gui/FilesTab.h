#pragma once
// The editor's "Files in project" page: a browser of the computer's folders and files
// beside the working copy's file specifications (source, target, file count, size and
// description), which the operator adds to, edits, removes and orders. The table shows the
// editing session's model of them, and every change goes straight into the working copy.
#include <QStringList>
#include <QWidget>

class QFileSystemModel;
class QListView;
class QMouseEvent;
class QSplitter;
class QTableView;
class QTreeView;

namespace talvo {

class FileSpecTableModel;

class FilesTab : public QWidget {
    Q_OBJECT
public:
    explicit FilesTab(QWidget* parent = nullptr);

    // baseDir: the project's folder, against which added paths become relative ones.
    void ShowSpecs(FileSpecTableModel& specs, const QString& baseDir);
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
    void AddSelected();
    void NewSpec();
    void RemoveSpec();
    void SwapSpec(int offset);
    void MoveSpec(int from, int to);
    int CurrentRow() const;
    bool RowHasSource(int row) const;
    void SetColumnWidths();

    QFileSystemModel* fFolders;
    QFileSystemModel* fFiles;
    QTreeView* fFolderTree;
    QListView* fFileList;
    QTableView* fGrid;
    FileSpecTableModel* fSpecs = nullptr;
    QSplitter* fSplitter;
    QSplitter* fFolderSplitter;
    QWidget* fLastSelectedControl = nullptr;
    QString fBaseDir;
    QString fBrowsedFolder;
    int fDragFromRow = -1;
};

} // namespace talvo
