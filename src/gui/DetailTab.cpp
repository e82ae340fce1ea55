#include "gui/DetailTab.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace talvo {

DetailTab::DetailTab(TTalvoProject& project, QWidget* parent) : QWidget(parent), fProject(project) {
    fView = new QTextBrowser(this);
    fView->setObjectName(QStringLiteral("DetailInfo"));
    fView->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fView);
}

DetailTab::~DetailTab() = default;

void DetailTab::ProjectChanged() {
    fProjectHasChanged = true;
    if (isVisible())
        Rebuild();
}

void DetailTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fProjectHasChanged)
        Rebuild();
}

void DetailTab::Rebuild() {
    fProjectHasChanged = false;
}

} // namespace talvo
