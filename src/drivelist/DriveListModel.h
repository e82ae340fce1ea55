#pragma once
// The drive list's panels as an item model: one row per panel, in the order they were
// made, owned here. A view of the list follows rowsInserted, rowsAboutToBeRemoved and
// dataChanged, which names the roles that changed; DriveOrderModel puts the rows in the
// order they are shown.
#include "drivelist/DriveFrame.h"

#include <QAbstractListModel>
#include <memory>
#include <vector>

namespace talvo {

class DriveListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        FrameRole = Qt::UserRole + 1, // the panel (TDriveFrame*)
        DriveRole,                    // its drive's path
        StateRole,                    // TDriveState
        StateGroupRole,               // the state's sort group
        ProgressRole,                 // per mille of the job done, -1 without a total
        LookRole,                     // the panel's colour as 0xRRGGBB, -1 for the default
    };

    explicit DriveListModel(QObject* parent = nullptr);
    ~DriveListModel() override;

    const std::vector<std::unique_ptr<TDriveFrame>>& Frames() const { return fFrames; }
    TDriveFrame* FrameAt(int row) const;
    // The new panel becomes the last row.
    TDriveFrame* Append(std::unique_ptr<TDriveFrame> frame);
    // The panel leaves the model; the caller frees it.
    std::unique_ptr<TDriveFrame> Take(TDriveFrame* frame);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void Follow(TDriveFrame* frame);
    void Changed(const TDriveFrame* frame, const QList<int>& roles);
    int RowOf(const TDriveFrame* frame) const;

    std::vector<std::unique_ptr<TDriveFrame>> fFrames;
};

} // namespace talvo
