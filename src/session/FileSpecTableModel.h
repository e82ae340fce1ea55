#pragma once
// The file specifications of a project as a table: source, target, number of files, size
// and description, one row each, and below them an empty row where a new one is typed
// (what is typed there waits for its source). Sources, targets and descriptions are edited
// in place and go straight into the project; counts and sizes are what its last scan found.
#include <QAbstractTableModel>
#include <QStringList>

namespace talvo {

class TFileSpecRec;
class TTalvoProject;

class FileSpecTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kSource, kTarget, kCount, kSize, kDescription, kColumns };

    explicit FileSpecTableModel(TTalvoProject& project, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A source typed into the empty row adds a specification; an emptied source removes one.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The empty row stays: removing it only clears what was typed there.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Among the specifications only: the empty row stays last.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

    // Sources added together, after the last specification. A symbolic link is taken as
    // what it points to.
    void AddSources(const QStringList& sources);
    bool IsSpec(int row) const;
    // The folder a row's source names, or the one it is in.
    QString SourceFolder(int row) const;
    // The project was scanned again: its counts and sizes show.
    void ShowScanResults();

Q_SIGNALS:
    // A change that shapes the target list: a source or target, a specification added,
    // removed or moved.
    void SpecsChanged();

private:
    int SpecCount() const;
    TFileSpecRec& Spec(int row) const;
    QString Text(int row, int column) const;
    void SetSpecText(int row, int column, const QString& text);
    void SetDraftText(int column, const QString& text);
    void RemakeSpec(int row, const QString& source, const QString& target);

    TTalvoProject& fProject;
    QString fDraftTarget;
    QString fDraftDescription;
};

} // namespace talvo
