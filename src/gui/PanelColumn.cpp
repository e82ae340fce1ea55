#include "gui/PanelColumn.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>
#include <algorithm>

namespace talvo {

PanelColumn::PanelColumn(QAbstractItemModel& model, PanelMaker makePanel, QWidget* parent)
    : QScrollArea(parent), fModel(model), fMakePanel(std::move(makePanel)) {
    auto* panels = new QWidget;
    panels->setAutoFillBackground(true);
    fLayout = new QVBoxLayout(panels);
    fLayout->setContentsMargins(2, 2, 2, 2);
    fLayout->setSpacing(2);
    fLayout->addStretch();
    setWidgetResizable(true);
    setWidget(panels);
    // Tab goes from panel to panel (the column scrolls to the one with the focus); the
    // column itself would be a silent stop for a screen reader.
    setFocusPolicy(Qt::NoFocus);
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { AddRows(first, last); });
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { RemoveRows(first, last); });
    connect(&model, &QAbstractItemModel::rowsMoved, this, &PanelColumn::FollowOrder);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &PanelColumn::FollowOrder);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, &PanelColumn::RemoveAll);
    connect(&model, &QAbstractItemModel::modelReset, this,
            [this] { AddRows(0, fModel.rowCount() - 1); });
    AddRows(0, model.rowCount() - 1);
}

std::vector<QWidget*> PanelColumn::Panels() const {
    std::vector<QWidget*> panels;
    for (const auto& [row, panel] : fPanels)
        panels.push_back(panel);
    return panels;
}

void PanelColumn::AddRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = fModel.index(row, 0);
        fPanels.emplace_back(index, fMakePanel(index));
    }
    FollowOrder();
}

// A panel may be inside its own handler when its row leaves: it goes from the event loop.
void PanelColumn::RemoveRows(int first, int last) {
    const auto leaving = [first, last](const auto& entry) {
        return entry.first.row() >= first && entry.first.row() <= last;
    };
    for (const auto& entry : fPanels) {
        if (!leaving(entry))
            continue;
        fLayout->removeWidget(entry.second);
        entry.second->hide();
        entry.second->deleteLater();
    }
    std::erase_if(fPanels, leaving);
}

void PanelColumn::RemoveAll() {
    RemoveRows(0, fModel.rowCount() - 1);
}

// Only panels out of place move, so that focus and scroll position stay where they are.
void PanelColumn::FollowOrder() {
    std::sort(fPanels.begin(), fPanels.end(),
              [](const auto& a, const auto& b) { return a.first.row() < b.first.row(); });
    for (int position = 0; position < int(fPanels.size()); ++position) {
        QWidget* panel = fPanels[size_t(position)].second;
        if (fLayout->indexOf(panel) != position) {
            fLayout->removeWidget(panel);
            fLayout->insertWidget(position, panel);
        }
    }
}

} // namespace talvo
