#include "gui/FilesTab.h"

#include "project/CommonSourcePattern.h"
#include "project/TalvoProject.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"
#include "support/Translation.h"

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
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace talvo {

namespace {

enum Column { kSource, kTarget, kCount, kSize, kDescription, kColumns };
constexpr int kHintLength = 100;
constexpr int kMinColumnWidth = 40;
constexpr int kSortSettleMs = 250;

QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (text.size() > kHintLength)
        item->setToolTip(text.left(kHintLength) + QStringLiteral("..."));
    else
        item->setToolTip(text);
    return item;
}

QPushButton* GridButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FilesTab::FilesTab(QWidget* parent) : EditorTab(parent) {
    fFolders = new QFileSystemModel(this);
    fFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    fFolders->setRootPath(QDir::rootPath());
    fFiles = new QFileSystemModel(this);
    fFiles->setFilter(QDir::Files);
    fFolderTree = new QTreeView(this);
    fFolderTree->setObjectName(QStringLiteral("ShellTree"));
    fFolderTree->setModel(fFolders);
    for (int column = 1; column < fFolders->columnCount(); ++column)
        fFolderTree->hideColumn(column);
    fFolderTree->setHeaderHidden(true);
    fFileList = new QListView(this);
    fFileList->setObjectName(QStringLiteral("ShellList"));
    fFileList->setModel(fFiles);
    fFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(fFolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { BrowseFolder(fFolders->filePath(current)); });

    fGrid = new QTableWidget(1, kColumns, this);
    fGrid->setObjectName(QStringLiteral("FileSpecGrid"));
    QStringList headers;
    for (int i = 0; i < kColumns; ++i)
        headers << MesgText(Msg(int(Msg::FirstFileSpecColumn) + i));
    fGrid->setHorizontalHeaderLabels(headers);
    fGrid->verticalHeader()->hide();
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(fGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != kSource && item->column() != kTarget)
            return;
        if (item->column() == kSource && item->row() == LastRow() && !item->text().isEmpty())
            fGrid->insertRow(fGrid->rowCount());
        Q_EMIT ChangeMade();
    });
    // Enter or a double click on a row shows its source folder in the browser.
    connect(fGrid, &QTableWidget::cellActivated, this, &FilesTab::BrowseRowFolder);
    for (QWidget* control : {static_cast<QWidget*>(fFolderTree), static_cast<QWidget*>(fFileList),
                             static_cast<QWidget*>(fGrid)})
        control->installEventFilter(this);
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
    fSplitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fSplitter);
}

int FilesTab::LastRow() const {
    return fGrid->rowCount() - 1;
}

void FilesTab::Load(const TTalvoProject& project) {
    const QSignalBlocker quiet(fGrid);
    fBaseDir = project.GetFileDir();
    fGrid->setRowCount(0);
    fGrid->setRowCount(int(project.FFileSpecList.size()) + 1);
    for (int row = 0; row < int(project.FFileSpecList.size()); ++row) {
        const TFileSpecRec& spec = *project.FFileSpecList[size_t(row)];
        fGrid->setItem(row, kSource, Cell(spec.SourceSpec(), true));
        fGrid->setItem(row, kTarget, Cell(spec.TargetSpec(), true));
        fGrid->setItem(row, kDescription, Cell(spec.Description, true));
    }
    ShowSpecTotals(project);
}

void FilesTab::Store(TTalvoProject& project) const {
    project.ClearFileSpecList();
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = fGrid->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < fGrid->rowCount(); ++row)
        if (!text(row, kSource).isEmpty())
            project.AddFileSpec(text(row, kSource), text(row, kTarget), text(row, kDescription));
}

void FilesTab::ShowSpecTotals(const TTalvoProject& project) {
    const QSignalBlocker quiet(fGrid);
    int row = 0;
    for (int i = 0; i < fGrid->rowCount(); ++i) {
        const QTableWidgetItem* source = fGrid->item(i, kSource);
        const bool shown =
            source && !source->text().isEmpty() && row < int(project.FFileSpecList.size());
        const TFileSpecRec* spec = shown ? project.FFileSpecList[size_t(row++)].get() : nullptr;
        fGrid->setItem(i, kCount, Cell(spec ? QString::number(spec->FileCount) : QString(), false));
        fGrid->setItem(i, kSize,
                       Cell(spec ? FormatSize(int64_t(spec->TotalSize)) : QString(), false));
    }
}

void FilesTab::BrowseFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (folder.isEmpty() || clean == fBrowsedFolder || !QFileInfo(folder).isDir())
        return;
    fBrowsedFolder = clean;
    fFileList->setRootIndex(fFiles->setRootPath(folder));
    RevealBrowsedFolder();
}

// Each folder on the way opens once the model has read it.
void FilesTab::RevealBrowsedFolder() {
    if (fBrowsedFolder.isEmpty())
        return;
    const QModelIndex index = fFolders->index(fBrowsedFolder);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        fFolderTree->expand(parent);
    fFolderTree->setCurrentIndex(index);
    ScrollToBrowsedFolder();
}

// A hidden tree does not scroll: the chosen folder is brought into view when it shows.
void FilesTab::showEvent(QShowEvent* event) {
    EditorTab::showEvent(event);
    ScrollToBrowsedFolder();
}

// The model sorts a folder's rows a moment after reading it, which moves them: the view
// scrolls once they have settled.
void FilesTab::ScrollToBrowsedFolder() {
    QTimer::singleShot(kSortSettleMs, this, [this] {
        fFolderTree->scrollTo(fFolderTree->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

QString FilesTab::BrowsedFolder() const {
    return fBrowsedFolder;
}

void FilesTab::AddPaths(const QStringList& paths, const QString& baseDir) {
    fBaseDir = baseDir;
    const QSignalBlocker quiet(fGrid);
    for (const QString& spec : SourceSpecsForAddedPaths(paths, baseDir))
        AddFileSpec(spec);
    Q_EMIT ChangeMade();
}

// A symbolic link is taken as what it points to.
void FilesTab::AddFileSpec(const QString& source) {
    const QFileInfo info(source);
    const QString path = info.isSymLink() ? info.symLinkTarget() : source;
    const int row = LastRow();
    fGrid->setItem(row, kSource, Cell(path, true));
    fGrid->setItem(row, kTarget, Cell(QString(), true));
    fGrid->insertRow(fGrid->rowCount());
}

// Add takes what the operator last picked: the folder in the tree or the files in the list.
void FilesTab::AddSelected() {
    QStringList paths;
    if (fLastSelectedControl == fFileList) {
        for (const QModelIndex& index : fFileList->selectionModel()->selectedIndexes())
            paths << fFiles->filePath(index);
    } else if (fFolderTree->currentIndex().isValid()) {
        paths << fFolders->filePath(fFolderTree->currentIndex());
    }
    if (!paths.isEmpty())
        AddPaths(paths, fBaseDir);
}

void FilesTab::NewSpec() {
    const QSignalBlocker quiet(fGrid);
    fGrid->insertRow(fGrid->rowCount());
    fGrid->setCurrentCell(LastRow() - 1, kSource);
    fGrid->editItem(fGrid->item(LastRow() - 1, kSource));
}

// The last row stays: removing it only clears it.
void FilesTab::RemoveSpec() {
    const int row = fGrid->currentRow();
    if (row < 0)
        return;
    if (row == LastRow()) {
        for (int column = 0; column < kColumns; ++column)
            delete fGrid->takeItem(row, column);
    } else {
        fGrid->removeRow(row);
    }
    Q_EMIT ChangeMade();
}

bool FilesTab::RowHasSource(int row) const {
    const QTableWidgetItem* item = row >= 0 ? fGrid->item(row, kSource) : nullptr;
    return item && !item->text().isEmpty();
}

void FilesTab::SwapSpec(int offset) {
    const int row = fGrid->currentRow();
    if (RowHasSource(row) && RowHasSource(row + offset))
        MoveSpec(row, row + offset);
}

void FilesTab::MoveSpec(int from, int to) {
    {
        const QSignalBlocker quiet(fGrid);
        QList<QTableWidgetItem*> moved;
        for (int column = 0; column < kColumns; ++column)
            moved << fGrid->takeItem(from, column);
        fGrid->removeRow(from);
        fGrid->insertRow(to);
        for (int column = 0; column < kColumns; ++column)
            fGrid->setItem(to, column, moved[column]);
        fGrid->setCurrentCell(to, kSource);
    }
    Q_EMIT ChangeMade();
}

void FilesTab::BrowseRowFolder(int row) {
    if (!RowHasSource(row))
        return;
    const QFileInfo spec(
        ResolvePath(fBaseDir, BackslashToForward(fGrid->item(row, kSource)->text())));
    BrowseFolder(spec.isDir() ? spec.filePath() : spec.path());
}

// A row dropped on another row moves there.
void FilesTab::DragRow(const QMouseEvent* event) {
    const int row = fGrid->rowAt(event->position().toPoint().y());
    if (event->type() == QEvent::MouseButtonPress) {
        fDragFromRow = event->button() == Qt::LeftButton ? row : -1;
        return;
    }
    const int from = std::exchange(fDragFromRow, -1);
    if (from != row && RowHasSource(from) && RowHasSource(row))
        MoveSpec(from, row);
}

bool FilesTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        fLastSelectedControl = static_cast<QWidget*>(watched);
    if (watched == fGrid->viewport()) {
        if (event->type() == QEvent::Resize)
            SetColumnWidths();
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
            DragRow(static_cast<QMouseEvent*>(event));
    }
    return EditorTab::eventFilter(watched, event);
}

// Sources and targets share most of the width, counts and sizes keep what they need, and
// together they fill it exactly.
void FilesTab::SetColumnWidths() {
    const int w = fGrid->viewport()->width();
    const int widths[kColumns] = {47 * w / 100 - 70, 47 * w / 100 - 90, w / 100 + 60, w / 100 + 70,
                                  4 * w / 100 + 30};
    for (int column = 0; column < kColumns; ++column)
        fGrid->setColumnWidth(column, std::max(kMinColumnWidth, widths[column]));
}

} // namespace talvo
