#pragma once
// A scrolling column of panels, one for each row of a list model and in the model's order:
// a panel is made when its row arrives, goes when its row leaves, and moves when the
// model's order changes. The drive list and the project list both show their panels so.
#include <QPersistentModelIndex>
#include <QScrollArea>
#include <functional>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QVBoxLayout;

namespace talvo {

class PanelColumn : public QScrollArea {
    Q_OBJECT
public:
    using PanelMaker = std::function<QWidget*(const QModelIndex& row)>;
    PanelColumn(QAbstractItemModel& model, PanelMaker makePanel, QWidget* parent = nullptr);

    // The panels in the model's order.
    std::vector<QWidget*> Panels() const;

private:
    void AddRows(int first, int last);
    void RemoveRows(int first, int last);
    void RemoveAll();
    void FollowOrder();

    QAbstractItemModel& fModel;
    PanelMaker fMakePanel;
    QVBoxLayout* fLayout;
    std::vector<std::pair<QPersistentModelIndex, QWidget*>> fPanels;
};

} // namespace talvo
