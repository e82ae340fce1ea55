/*
 * Presents the project's file-specification list to Qt views as a flat table: one row per
 * specification, then an empty row. Reads go through Text, which takes each cell from the
 * specification or, on the empty row, from the held draft target and description. Edits pass from
 * setData to SetSpecText for specifications or SetDraftText for the empty row. Adding, removing
 * and moving rows changes the project's list between Qt's begin and end calls so views stay in
 * step. Each change to the layout emits SpecsChanged.
 */
#include "session/FileSpecTableModel.h"

#include "project/TalvoProject.h"
#include "support/FileNameBytes.h"
#include "support/PathUtils.h"
#include "support/SizeFormat.h"
#include "support/Translation.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace talvo {

namespace {

constexpr int kHintLength = 100;

QString Hint(const QString& text) {
    // Tooltips are cut to 100 characters: a 150-character source shows its first 100 followed by
    // "...".
    return text.size() > kHintLength ? text.left(kHintLength) + QStringLiteral("...") : text;
}

} // namespace

FileSpecTableModel::FileSpecTableModel(TTalvoProject& project, QObject* parent)
    : QAbstractTableModel(parent), fProject(project) {}

int FileSpecTableModel::SpecCount() const {
    return int(fProject.FFileSpecList.size());
}

TFileSpecRec& FileSpecTableModel::Spec(int row) const {
    return *fProject.FFileSpecList[size_t(row)];
}

bool FileSpecTableModel::IsSpec(int row) const {
    return row >= 0 && row < SpecCount();
}

int FileSpecTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SpecCount() + 1;
}

int FileSpecTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString FileSpecTableModel::Text(int row, int column) const {
    // The empty row shows only the typed target and description; its source, count and size stay
    // blank.
    if (!IsSpec(row))
        return column == kTarget        ? fDraftTarget
               : column == kDescription ? fDraftDescription
                                        : QString();
    const TFileSpecRec& spec = Spec(row);
    switch (column) {
    case kSource:
        return spec.SourceSpec();
    case kTarget:
        return spec.TargetSpec();
    case kCount:
        return QString::number(spec.FileCount);
    case kSize:
        return FormatSize(int64_t(spec.TotalSize));
    default:
        return spec.Description;
    }
}

QVariant FileSpecTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    // A source in no valid UTF-8 is shown readably and edited as it is.
    if (role == Qt::DisplayRole)
        return ReadableName(Text(index.row(), index.column()));
    if (role == Qt::EditRole)
        return Text(index.row(), index.column());
    if (role == Qt::ToolTipRole)
        return Hint(ReadableName(Text(index.row(), index.column())));
    return QVariant();
}

QVariant FileSpecTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Header captions are consecutive messages in column order: column kCount takes the message
    // two after FirstFileSpecColumn.
    return MesgText(Msg(int(Msg::FirstFileSpecColumn) + section));
}

Qt::ItemFlags FileSpecTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Counts and sizes come from the scan, so they alone are read only, on the empty row too.
    const bool found = index.column() == kCount || index.column() == kSize;
    return found ? flags : flags | Qt::ItemIsEditable;
}

bool FileSpecTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // An unchanged value is accepted without signals and without remaking the specification.
    if (text == Text(index.row(), index.column()))
        return true;
    if (IsSpec(index.row()))
        SetSpecText(index.row(), index.column(), text);
    else
        SetDraftText(index.column(), text);
    return true;
}

// The description is no part of the layout; a new source or target makes the row's file
// specification anew, as a project file's line would.
void FileSpecTableModel::SetSpecText(int row, int column, const QString& text) {
    TFileSpecRec& spec = Spec(row);
    if (column == kDescription) {
        spec.Description = text;
        Q_EMIT dataChanged(index(row, kDescription), index(row, kDescription));
        return;
    }
    // The emptied source removes the row, and removeRows emits SpecsChanged itself.
    if (column == kSource && text.isEmpty()) {
        removeRows(row, 1);
        return;
    }
    RemakeSpec(row, column == kSource ? text : spec.SourceSpec(),
               column == kTarget ? text : spec.TargetSpec());
    Q_EMIT dataChanged(index(row, 0), index(row, kColumns - 1));
    Q_EMIT SpecsChanged();
}

void FileSpecTableModel::RemakeSpec(int row, const QString& source, const QString& target) {
    TFileSpecRec& spec = Spec(row);
    // The whole record is replaced; only the description is carried over, and the rest is built
    // from source and target against the project's folder.
    spec = TFileSpecRec(source, target, spec.Description, fProject.GetFileDir());
}

void FileSpecTableModel::SetDraftText(int column, const QString& text) {
    const int row = SpecCount();
    if (column == kTarget)
        fDraftTarget = text;
    else if (column == kDescription)
        fDraftDescription = text;
    else if (!text.isEmpty()) {
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        fProject.AddFileSpec(text, std::exchange(fDraftTarget, QString()),
                             std::exchange(fDraftDescription, QString()));
        endInsertRows();
        Q_EMIT dataChanged(index(row, 0), index(row + 1, kColumns - 1));
        Q_EMIT SpecsChanged();
        return;
    }
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

void FileSpecTableModel::AddSources(const QStringList& sources) {
    if (sources.isEmpty())
        return;
    const int first = SpecCount();
    // With three specifications and two sources, rows 3 and 4 are inserted and the empty row moves
    // to 5.
    beginInsertRows(QModelIndex(), first, first + int(sources.size()) - 1);
    for (const QString& source : sources) {
        const QFileInfo info(source);
        fProject.AddFileSpec(info.isSymLink() ? info.symLinkTarget() : source, QString(),
                             QString());
    }
    endInsertRows();
    Q_EMIT SpecsChanged();
}

bool FileSpecTableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    // Rows past the specifications mean the empty row. With three specifications, removing rows 2
    // and 3 removes one specification and clears the draft; removing row 3 alone only clears it.
    const int specs = std::min(row + count, SpecCount()) - row;
    if (row + count > SpecCount()) {
        fDraftTarget.clear();
        fDraftDescription.clear();
        Q_EMIT dataChanged(index(SpecCount(), 0), index(SpecCount(), kColumns - 1));
    }
    if (specs <= 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + specs - 1);
    auto& list = fProject.FFileSpecList;
    list.erase(list.begin() + row, list.begin() + row + specs);
    endRemoveRows();
    Q_EMIT SpecsChanged();
    return true;
}

bool FileSpecTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                  const QModelIndex& destinationParent, int destinationChild) {
    // destinationChild is the row the block goes before, at most SpecCount, so nothing moves below
    // the empty row.
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0 ||
        sourceRow + count > SpecCount() || destinationChild < 0 || destinationChild > SpecCount())
        return false;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(),
                       destinationChild))
        return false;
    const auto at = [this](int row) { return fProject.FFileSpecList.begin() + row; };
    // Moving down rotates the block past the rows before destinationChild: in A,B,C,D, moving row
    // 0 before row 3 gives B,C,A,D.
    if (destinationChild > sourceRow)
        std::rotate(at(sourceRow), at(sourceRow + count), at(destinationChild));
    else
        std::rotate(at(destinationChild), at(sourceRow), at(sourceRow + count));
    endMoveRows();
    Q_EMIT SpecsChanged();
    return true;
}

QString FileSpecTableModel::SourceFolder(int row) const {
    if (!IsSpec(row))
        return QString();
    // Backslashes become slashes before resolving. A folder source is returned as it is; a file or
    // a pattern such as music\*.mp3 gives the folder it lies in.
    const QFileInfo source(
        ResolvePath(fProject.GetFileDir(), BackslashToForward(Spec(row).SourceSpec())));
    return source.isDir() ? source.filePath() : source.path();
}

void FileSpecTableModel::ShowScanResults() {
    // Only the count and size columns of the specification rows change; with no specifications
    // there is no valid range.
    if (SpecCount() > 0)
        Q_EMIT dataChanged(index(0, kCount), index(SpecCount() - 1, kSize));
}

} // namespace talvo
