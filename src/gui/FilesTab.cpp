/*
 * Lets the operator pick folders and files and edit a project's list of file specifications. The
 * folder tree drives the file list through BrowseFolder, which records the folder in
 * fBrowsedFolder; RevealBrowsedFolder opens the tree down to it as the model reads folders, and
 * ScrollToBrowsedFolder brings it into view after a delay. The grid shows the FileSpecTableModel
 * handed to ShowSpecs, which must come first: until then Add, New, Remove and the moves do
 * nothing. The event filter records the last focused control for Add, refits the columns on resize
 * and turns presses and releases into row moves.
 */
#include "gui/FilesTab.h"

#include "project/CommonSourcePattern.h"
#include "session/FileSpecTableModel.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace talvo {

namespace {

constexpr int kMinColumnWidth = 40;
// The tree scrolls 250 ms after a folder is read, once its rows have been sorted.
constexpr int kSortSettleMs = 250;

QPushButton* GridButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FilesTab::FilesTab(QWidget* parent) : QWidget(parent) {
    fFolders = new QFileSystemModel(this);
    // The tree lists drives and folders from the file system's root, without files.
    fFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    fFolders->setRootPath(QDir::rootPath());
    fFiles = new QFileSystemModel(this);
    // The list shows only files; its root is set per folder in BrowseFolder.
    fFiles->setFilter(QDir::Files);
    fFolderTree = new QTreeView(this);
    fFolderTree->setObjectName(QStringLiteral("ShellTree"));
    fFolderTree->setModel(fFolders);
    // Only the name column stays; size, type and date are hidden.
    for (int column = 1; column < fFolders->columnCount(); ++column)
        fFolderTree->hideColumn(column);
    fFolderTree->setHeaderHidden(true);
    fFileList = new QListView(this);
    fFileList->setObjectName(QStringLiteral("ShellList"));
    fFileList->setModel(fFiles);
    fFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each folder made current in the tree fills the file list; BrowseFolder ignores the folder
    // already shown.
    connect(fFolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { BrowseFolder(fFolders->filePath(current)); });

    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("FileSpecGrid"));
    fGrid->verticalHeader()->hide();
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter or a double click on a row shows its source folder in the browser.
    connect(fGrid, &QTableView::activated, this,
            [this](const QModelIndex& index) { BrowseRowFolder(index.row()); });
    // Focus on these three tells AddSelected what was picked last.
    for (QWidget* control : {static_cast<QWidget*>(fFolderTree), static_cast<QWidget*>(fFileList),
                             static_cast<QWidget*>(fGrid)})
        control->installEventFilter(this);
    // Resizes and mouse presses reach the grid's viewport, not the grid itself.
    fGrid->viewport()->installEventFilter(this);
    // The tree fills in as folders are read: the chosen one is brought into view then.
    connect(fFolders, &QFileSystemModel::directoryLoaded, this, &FilesTab::RevealBrowsedFolder);

    QPushButton* add = GridButton(this, QStringLiteral("AddButton"), tr("&Add"));
    QPushButton* make = GridButton(this, QStringLiteral("NewButton"), tr("&New"));
    QPushButton* remove = GridButton(this, QStringLiteral("RemoveButton"), tr("&Remove"));
    QPushButton* up = GridButton(this, QStringLiteral("UpButton"), tr("&Up"));
    QPushButton* down = GridButton(this, QStringLiteral("DownButton"), tr("&Down"));
    connect(add, &QPushButton::clicked, this, &FilesTab::AddSelected);
    connect(make, &QPushButton::clicked, this, &FilesTab::NewSpec);
    connect(remove, &QPushButton::clicked, this, &FilesTab::RemoveSpec);
    // -1 moves the current row up, 1 down.
    connect(up, &QPushButton::clicked, this, [this] { SwapSpec(-1); });
    connect(down, &QPushButton::clicked, this, [this] { SwapSpec(1); });

    fFolderSplitter = new QSplitter(Qt::Vertical, this);
    fFolderSplitter->setObjectName(QStringLiteral("FolderSplitter"));
    fFolderSplitter->addWidget(fFolderTree);
    fFolderSplitter->addWidget(fFileList);
    auto* grid = new QWidget(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, make, remove, up, down})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* gridLayout = new QVBoxLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(fGrid, 1);
    gridLayout->addLayout(buttons);
    fSplitter = new QSplitter(this);
    fSplitter->setObjectName(QStringLiteral("BrowserSplitter"));
    fSplitter->addWidget(fFolderSplitter);
    fSplitter->addWidget(grid);
    // The grid side gets three times the stretch of the folder side.
    fSplitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fSplitter);
}

void FilesTab::ShowSpecs(FileSpecTableModel& specs, const QString& baseDir) {
    // The model is only pointed to; the tab does not own it.
    fSpecs = &specs;
    fBaseDir = baseDir;
    fGrid->setModel(&specs);
    SetColumnWidths();
}

// -1 when the grid has no current cell.
int FilesTab::CurrentRow() const {
    return fGrid->currentIndex().row();
}

void FilesTab::BrowseFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    // cleanPath makes "C:/a/../b/" and "C:/b" the same folder, so it is not shown twice; an empty
    // path or one that is no folder changes nothing.
    if (folder.isEmpty() || clean == fBrowsedFolder || !QFileInfo(folder).isDir())
        return;
    fBrowsedFolder = clean;
    // setRootPath returns the folder's index, which becomes the list's root.
    fFileList->setRootIndex(fFiles->setRootPath(folder));
    RevealBrowsedFolder();
}

// Each folder on the way opens once the model has read it.
void FilesTab::RevealBrowsedFolder() {
    if (fBrowsedFolder.isEmpty())
        return;
    // Also runs on each directoryLoaded, so every call can open more of the way as the model reads
    // the folders on it.
    const QModelIndex index = fFolders->index(fBrowsedFolder);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        fFolderTree->expand(parent);
    fFolderTree->setCurrentIndex(index);
    ScrollToBrowsedFolder();
}

// A hidden tree does not scroll: the chosen folder is brought into view when it shows.
void FilesTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ScrollToBrowsedFolder();
}

// The model sorts a folder's rows a moment after reading it, which moves them: the view
// scrolls once they have settled.
void FilesTab::ScrollToBrowsedFolder() {
    // Each call starts its own timer, which scrolls to whatever is current in the tree when it
    // fires.
    QTimer::singleShot(kSortSettleMs, this, [this] {
        fFolderTree->scrollTo(fFolderTree->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

QString FilesTab::BrowsedFolder() const {
    return fBrowsedFolder;
}

void FilesTab::AddPaths(const QStringList& paths, const QString& baseDir) {
    fBaseDir = baseDir;
    // Before ShowSpecs the paths are dropped, though the base folder is kept.
    if (fSpecs)
        fSpecs->AddSources(SourceSpecsForAddedPaths(paths, baseDir));
}

// Add takes what the operator last picked: the folder in the tree or the files in the list.
void FilesTab::AddSelected() {
    QStringList paths;
    // Picks from the file list only if it had the focus last; the tree, the grid or no focus at
    // all take the tree's current folder.
    if (fLastSelectedControl == fFileList) {
        for (const QModelIndex& index : fFileList->selectionModel()->selectedIndexes())
            paths << fFiles->filePath(index);
    } else if (fFolderTree->currentIndex().isValid()) {
        paths << fFolders->filePath(fFolderTree->currentIndex());
    }
    if (!paths.isEmpty())
        AddPaths(paths, fBaseDir);
}

// A new specification is typed into the empty last row.
void FilesTab::NewSpec() {
    if (!fSpecs)
        return;
    // The last row is the empty one; an empty model gives row -1 and an invalid index.
    const QModelIndex source = fSpecs->index(fSpecs->rowCount() - 1, FileSpecTableModel::kSource);
    fGrid->setCurrentIndex(source);
    fGrid->edit(source);
}

void FilesTab::RemoveSpec() {
    if (fSpecs && CurrentRow() >= 0)
        fSpecs->removeRow(CurrentRow());
}

bool FilesTab::RowHasSource(int row) const {
    return fSpecs && fSpecs->IsSpec(row);
}

void FilesTab::SwapSpec(int offset) {
    const int row = CurrentRow();
    // Both rows must be specifications: row 0 cannot go up to -1, and no row moves onto or past
    // the empty last row.
    if (RowHasSource(row) && RowHasSource(row + offset))
        MoveSpec(row, row + offset);
}

// to: where the row ends up.
void FilesTab::MoveSpec(int from, int to) {
    // moveRow takes the row before which the moved one goes, so moving down needs one more: from 2
    // to 3 passes 4. Only a move that succeeds changes the current cell.
    if (fSpecs->moveRow(QModelIndex(), from, QModelIndex(), to > from ? to + 1 : to))
        fGrid->setCurrentIndex(fSpecs->index(to, FileSpecTableModel::kSource));
}

void FilesTab::BrowseRowFolder(int row) {
    if (RowHasSource(row))
        BrowseFolder(fSpecs->SourceFolder(row));
}

// A row dropped on another row moves there.
void FilesTab::DragRow(const QMouseEvent* event) {
    // rowAt gives -1 below the last row.
    const int row = fGrid->rowAt(event->position().toPoint().y());
    if (event->type() == QEvent::MouseButtonPress) {
        // Only a left press starts a move; any other button clears it.
        fDragFromRow = event->button() == Qt::LeftButton ? row : -1;
        return;
    }
    // The release takes the start and clears it; releasing on the same row is a click, not a move.
    const int from = std::exchange(fDragFromRow, -1);
    if (from != row && RowHasSource(from) && RowHasSource(row))
        MoveSpec(from, row);
}

bool FilesTab::eventFilter(QObject* watched, QEvent* event) {
    // Every watched control records its focus; Add reads only whether it was the file list.
    if (event->type() == QEvent::FocusIn)
        fLastSelectedControl = static_cast<QWidget*>(watched);
    if (watched == fGrid->viewport()) {
        // Widths follow the visible area, so every resize refits the columns.
        if (event->type() == QEvent::Resize)
            SetColumnWidths();
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
            DragRow(static_cast<QMouseEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Sources and targets share most of the width, counts and sizes keep what they need, the
// description has the rest (it reads as a sentence), and together they fill it exactly.
void FilesTab::SetColumnWidths() {
    const int w = fGrid->viewport()->width();
    // With a width of 1000: sources and targets 300 each, counts 70, sizes 80 and the description
    // 250, which add up to 1000.
    const int source = 34 * w / 100 - 40;
    const int target = 34 * w / 100 - 40;
    const int files = w / 100 + 60;
    const int size = w / 100 + 70;
    const int widths[FileSpecTableModel::kColumns] = {source, target, files, size,
                                                      w - source - target - files - size};
    for (int column = 0; column < FileSpecTableModel::kColumns; ++column)
        fGrid->setColumnWidth(column, std::max(kMinColumnWidth, widths[column]));
}

} // namespace talvo
