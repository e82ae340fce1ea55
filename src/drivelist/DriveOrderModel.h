#pragma once
// The order in which the drive list shows its panels: by drive path, or, sorted by state,
// by state group first (failed, finished, copyable, working). The order follows every
// change of state or path at once.
#include "drivelist/DriveListModel.h"

#include <QSortFilterProxyModel>

namespace talvo {

class DriveOrderModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DriveOrderModel(DriveListModel& drives, QObject* parent = nullptr);

    bool ByState() const { return fByState; }
    void SetByState(bool byState);
    TDriveFrame* FrameAt(int row) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool fByState = false;
};

} // namespace talvo
