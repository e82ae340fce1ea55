/*
 * Sorts the panels of a DriveListModel by path, or by state group first and then by path. Dynamic
 * sorting re-sorts a row when its StateGroupRole data changes, and a path change is caught here by
 * invalidating the proxy. SetByState swaps the comparison and sorts again.
 */
#include "drivelist/DriveOrderModel.h"

namespace talvo {

DriveOrderModel::DriveOrderModel(DriveListModel& drives, QObject* parent)
    : QSortFilterProxyModel(parent) {
    setSourceModel(&drives);
    setDynamicSortFilter(true);
    // The proxy sorts again by itself only when the sort role changes; a path that
    // changes sorts again here.
    setSortRole(DriveListModel::StateGroupRole);
    connect(&drives, &DriveListModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(DriveListModel::DriveRole))
                    invalidate();
            });
    // Without a call to sort the proxy keeps the source order; column 0 is sorted ascending.
    sort(0);
}

void DriveOrderModel::SetByState(bool byState) {
    if (byState == fByState)
        return;
    fByState = byState;
    // Invalidating makes the proxy sort every row again under the new comparison.
    invalidate();
}

TDriveFrame* DriveOrderModel::FrameAt(int row) const {
    // A row outside the proxy gives an invalid index, whose empty data converts to a null panel.
    return index(row, 0).data(DriveListModel::FrameRole).value<TDriveFrame*>();
}

bool DriveOrderModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Lower groups come first: a Failed panel (group 1) comes before a Complete one (group 2), and
    // group 0 comes before both. Panels in the same group fall through to the path.
    if (fByState) {
        const int leftGroup = left.data(DriveListModel::StateGroupRole).toInt();
        const int rightGroup = right.data(DriveListModel::StateGroupRole).toInt();
        if (leftGroup != rightGroup)
            return leftGroup < rightGroup;
    }
    return left.data(DriveListModel::DriveRole).toString() <
           right.data(DriveListModel::DriveRole).toString();
}

} // namespace talvo
