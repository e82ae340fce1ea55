/*
 * Shows a project's detail file list as HTML in a text browser and lets links and buttons change
 * it. Each change goes through TDetailFileList and then Rebuild, which regenerates the HTML for
 * the stored project and keeps the scroll position. ShowProject records the project and rebuilds
 * at once only if the page is visible; otherwise showEvent does it later. An event filter tracks
 * keyboard focus on links and defers LinkFocused until the browser has moved its cursor.
 */
#include "gui/DetailTab.h"

#include "gui/OrvoHintModule.h"

#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace talvo {

namespace {

// These are the pixels a link reached by keyboard keeps from the top and bottom of the viewport;
// see KeepLinkInView.
constexpr int kLinkTopMargin = 15;
constexpr int kLinkBottomMargin = 30;

} // namespace

DetailTab::DetailTab(QWidget* parent) : QWidget(parent) {
    fView = new QTextBrowser(this);
    fView->setObjectName(QStringLiteral("DetailInfo"));
    // The browser does not follow links itself; every click goes to LinkClicked.
    fView->setOpenLinks(false);
    connect(fView, &QTextBrowser::anchorClicked, this, &DetailTab::LinkClicked);
    fView->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    auto* collapse = new QPushButton(tr("Collapse All"), this);
    collapse->setObjectName(QStringLiteral("CollapseAllButton"));
    // Unlike the other buttons, Collapse All needs no project, and Rebuild does nothing until one
    // is set.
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
        if (!fProject)
            return;
        (fList.*change)(*fProject);
        Rebuild();
    });
    return button;
}

DetailTab::~DetailTab() = default;

void DetailTab::ShowProject(const TTalvoProject& project) {
    // Only a pointer is kept, so the project must outlive this page or be replaced by another
    // ShowProject call.
    fProject = &project;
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
    if (!fProject)
        return;
    fProjectHasChanged = false;
    // New HTML moves the scroll bar, so the old value is read first and put back afterwards.
    const int position = fView->verticalScrollBar()->value();
    fView->setHtml(fList.Build(*fProject));
    fView->verticalScrollBar()->setValue(position);
}

void DetailTab::LinkClicked(const QUrl& url) {
    // Links come only from a list built from a project.
    const DetailLinkAction action = fList.Click(*fProject, url.toString(QUrl::FullyEncoded));
    switch (action.kind) {
    case DetailLinkAction::Rebuild:
        return Rebuild();
    case DetailLinkAction::ShowFailures:
        // The balloon appears at the mouse pointer, with the title and text of the failures that
        // the list supplies.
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

// Tab and Shift+Tab move the keyboard focus from link to link without a signal: the
// link is looked at once the key has been handled.
bool DetailTab::eventFilter(QObject* watched, QEvent* event) {
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (watched == fView && key && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
        QTimer::singleShot(0, this, &DetailTab::LinkFocused);
    // The event is never consumed, so the browser still moves the focus itself.
    return QWidget::eventFilter(watched, event);
}

// A screen reader says what the link under the keyboard focus does.
void DetailTab::LinkFocused() {
    const QTextCursor cursor = fView->textCursor();
    const QString href = cursor.hasSelection() ? cursor.charFormat().anchorHref() : QString();
    if (TOrvoHintModule* hints = HintModule())
        hints->HideBalloonHint();
    const QString name = href.isEmpty() ? QString() : fList.AccessibleName(*fProject, href);
    // Without a link, the name falls back to the view's tooltip; a link's name gets a closing full
    // stop.
    fView->setAccessibleName(name.isEmpty() ? fView->toolTip() : name + u'.');
    if (!href.isEmpty())
        KeepLinkInView();
}

// A link reached with the keyboard stays clear of the view's edges, with some of the list
// around it to read.
void DetailTab::KeepLinkInView() {
    const QRect link = fView->cursorRect();
    QScrollBar* bar = fView->verticalScrollBar();
    const int bottom = fView->viewport()->height() - kLinkBottomMargin;
    // For example, a link whose top is at 5 scrolls up by 10 to sit at 15, and one whose bottom is
    // 20 pixels past the viewport height minus 30 scrolls down by 20.
    if (link.top() < kLinkTopMargin)
        bar->setValue(bar->value() - (kLinkTopMargin - link.top()));
    else if (link.bottom() > bottom)
        bar->setValue(bar->value() + (link.bottom() - bottom));
}

} // namespace talvo
