/*
 * Owns the drive panels in a vector of unique pointers, where a panel's row is its position in
 * that vector. Append and Take wrap each vector change in the begin and end calls, so views and
 * the sorting proxy always see a row count that matches. Follow turns each panel's three signals
 * into dataChanged for its row, naming only the roles that changed, and Take undoes those
 * connections. data works out every role on demand from the panel, so no values are cached here.
 */
#include "drivelist/DriveListModel.h"

#include "drivelist/DriveStateGroups.h"

#include <algorithm>

namespace talvo {

DriveListModel::DriveListModel(QObject* parent) : QAbstractListModel(parent) {}

DriveListModel::~DriveListModel() = default;

TDriveFrame* DriveListModel::FrameAt(int row) const {
    // A negative or past-the-end row gives null; for example, an invalid index has row -1.
    return row >= 0 && row < int(fFrames.size()) ? fFrames[size_t(row)].get() : nullptr;
}

TDriveFrame* DriveListModel::Append(std::unique_ptr<TDriveFrame> frame) {
    const int row = int(fFrames.size());
    // The new row number is the old size, so for three panels the new one becomes row 3.
    beginInsertRows({}, row, row);
    fFrames.push_back(std::move(frame));
    endInsertRows();
    // The panel is followed only once it is stored, because RowOf must find it before Changed can
    // emit anything for it.
    Follow(fFrames.back().get());
    return fFrames.back().get();
}

std::unique_ptr<TDriveFrame> DriveListModel::Take(TDriveFrame* frame) {
    const int row = RowOf(frame);
    if (row < 0)
        return nullptr;
    beginRemoveRows({}, row, row);
    // The panel is moved out of the vector before the slot is erased, so it survives to be
    // returned.
    std::unique_ptr<TDriveFrame> taken = std::move(fFrames[size_t(row)]);
    fFrames.erase(fFrames.begin() + row);
    endRemoveRows();
    // Breaks every connection from the taken panel to this model, so it can no longer raise
    // dataChanged for a row it has left.
    disconnect(taken.get(), nullptr, this, nullptr);
    return taken;
}

void DriveListModel::Follow(TDriveFrame* frame) {
    // A state change touches four roles: the state, its sort group (which the proxy sorts on), the
    // colour and the caption.
    connect(frame, &TDriveFrame::StateChanged, this, [this, frame] {
        Changed(frame, {StateRole, StateGroupRole, LookRole, Qt::DisplayRole});
    });
    connect(frame, &TDriveFrame::ProgressChanged, this,
            [this, frame] { Changed(frame, {ProgressRole}); });
    connect(frame, &TDriveFrame::FactsChanged, this, [this, frame] {
        Changed(frame, {DriveRole, Qt::DisplayRole});
    });
}

void DriveListModel::Changed(const TDriveFrame* frame, const QList<int>& roles) {
    // RowOf searches the whole vector each time, and a panel no longer held gives -1, so no signal
    // is sent for it.
    const int row = RowOf(frame);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), roles);
}

int DriveListModel::RowOf(const TDriveFrame* frame) const {
    const auto found = std::find_if(fFrames.begin(), fFrames.end(),
                                    [frame](const auto& owned) { return owned.get() == frame; });
    return found == fFrames.end() ? -1 : int(found - fFrames.begin());
}

int DriveListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: any valid parent has no child rows.
    return parent.isValid() ? 0 : int(fFrames.size());
}

QVariant DriveListModel::data(const QModelIndex& index, int role) const {
    const TDriveFrame* frame = FrameAt(index.row());
    if (!frame || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return frame->PanelCaption();
    case FrameRole:
        // The role hands out a mutable pointer, because DriveOrderModel::FrameAt and the views act
        // on the panel.
        return QVariant::fromValue(const_cast<TDriveFrame*>(frame));
    case DriveRole:
        return frame->Drive();
    case StateRole:
        return int(frame->DriveState());
    case StateGroupRole:
        return StateSortGroup(frame->DriveState());
    case ProgressRole: {
        const int64_t total = frame->ProgressTotalUnits();
        // The ratio is worked out in 64 bits before narrowing; for example, 750 of 1000 units
        // gives 750, and 3 of 4 also gives 750.
        return total > 0 ? int(frame->Progress() * 1000 / total) : -1;
    }
    case LookRole: {
        const PanelColour colour = frame->Shown().panel;
        // The ButtonFace and Unchanged kinds both map to -1.
        return colour.kind == PanelColour::Rgb ? int(colour.rgb) : -1;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> DriveListModel::roleNames() const {
    // The base names are kept, so "display" still reaches Qt::DisplayRole beside the extra names.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{FrameRole, "frame"},
                  {DriveRole, "drive"},
                  {StateRole, "state"},
                  {StateGroupRole, "stateGroup"},
                  {ProgressRole, "progress"},
                  {LookRole, "look"}});
    return names;
}

} // namespace talvo
