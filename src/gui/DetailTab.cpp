#include "gui/DetailTab.h"

#include "gui/HintModule.h"

#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace talvo {

DetailTab::DetailTab(TTalvoProject& project, QWidget* parent) : QWidget(parent), fProject(project) {
    fView = new QTextBrowser(this);
    fView->setObjectName(QStringLiteral("DetailInfo"));
    fView->setOpenLinks(false);
    connect(fView, &QTextBrowser::anchorClicked, this, &DetailTab::LinkClicked);
    connect(fView, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            &DetailTab::LinkFocused);
    auto* buttons = new QHBoxLayout;
    auto* collapse = new QPushButton(tr("Collapse All"), this);
    collapse->setObjectName(QStringLiteral("CollapseAllButton"));
    connect(collapse, &QPushButton::clicked, this, [this] {
        fList.CollapseAll();
        Rebuild();
    });
    buttons->addWidget(collapse);
    buttons->addWidget(ListButton(QStringLiteral("ShowFoldersButton"), tr("Show Folders"),
                                  &TDetailFileList::ShowFolders));
    buttons->addWidget(ListButton(QStringLiteral("ShowErrorsButton"), tr("Show Errors"),
                                  &TDetailFileList::ShowErrors));
    buttons->addWidget(ListButton(QStringLiteral("ExpandAllButton"), tr("Expand All"),
                                  &TDetailFileList::ExpandAll));
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fView, 1);
    layout->addLayout(buttons);
}

QWidget* DetailTab::ListButton(const QString& name, const QString& text,
                               void (TDetailFileList::*change)(const TTalvoProject&)) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, change] {
        (fList.*change)(fProject);
        Rebuild();
    });
    return button;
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

// The operator keeps his place in the list when it is built again.
void DetailTab::Rebuild() {
    fProjectHasChanged = false;
    const int position = fView->verticalScrollBar()->value();
    fView->setHtml(fList.Build(fProject));
    fView->verticalScrollBar()->setValue(position);
}

void DetailTab::LinkClicked(const QUrl& url) {
    const DetailLinkAction action = fList.Click(fProject, url.toString(QUrl::FullyEncoded));
    switch (action.kind) {
    case DetailLinkAction::Rebuild:
        return Rebuild();
    case DetailLinkAction::ShowFailures:
        if (TOrvoHintModule* hints = HintModule())
            hints->ShowBalloonHint(fView, action.title, action.text, QCursor::pos());
        return;
    case DetailLinkAction::Open:
        QDesktopServices::openUrl(QUrl::fromLocalFile(action.text));
        return;
    case DetailLinkAction::None:
        return;
    }
}

// A screen reader says what the link under the keyboard focus does.
void DetailTab::LinkFocused(const QUrl& url) {
    if (TOrvoHintModule* hints = HintModule())
        hints->HideBalloonHint();
    const QString name = url.isEmpty()
                             ? QString()
                             : fList.AccessibleName(fProject, url.toString(QUrl::FullyEncoded));
    fView->setAccessibleName(name.isEmpty() ? fView->toolTip() : name + u'.');
}

} // namespace talvo
