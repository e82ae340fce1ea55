#pragma once
// The editor's "Detail file list" page: every file of the working copy with its target
// path, in folders that open and close, with the failures of the player's checks.
#include "project/DetailFileList.h"

#include <QWidget>

class QTextBrowser;

namespace talvo {

class TTalvoProject;

class DetailTab : public QWidget {
    Q_OBJECT
public:
    explicit DetailTab(QWidget* parent = nullptr);
    ~DetailTab() override;

    // The working copy was scanned again: the list is built anew when it shows.
    void ShowProject(const TTalvoProject& project);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    void LinkClicked(const QUrl& url);
    void LinkFocused();
    void KeepLinkInView();
    QWidget* ListButton(const QString& name, const QString& text,
                        void (TDetailFileList::*change)(const TTalvoProject&));

    const TTalvoProject* fProject = nullptr;
    TDetailFileList fList;
    QTextBrowser* fView;
    bool fProjectHasChanged = true;
};

} // namespace talvo
