#pragma once
// The drive list on screen: its caption and state summary, Add Folder, Refresh and the
// menu of actions on all drives, and one panel per destination in the list's order.
#include <QFrame>

class QAction;
class QLabel;
class QModelIndex;

namespace talvo {

class DrivePanel;
class PanelColumn;
class ScreenReaderNotice;
class TDriveFrame;
class TDriveListFrame;

class DriveListView : public QFrame {
    Q_OBJECT
public:
    explicit DriveListView(TDriveListFrame& list, QWidget* parent = nullptr);

    DrivePanel* PanelOf(const TDriveFrame* frame) const;
    QAction* AddFolderAction() const { return fAddFolderAction; }
    void SetHeaderColours(const QColor& header, const QColor& background);
    // Texts made by the models (caption, summary, state words) in the new language.
    void UpdateLanguage();

Q_SIGNALS:
    // null: the program log.
    void DeviceLogWanted(TDriveFrame* frame, bool errorsOnly);
    void ProjectDropped(TDriveFrame* frame, int projectId);

private:
    void BuildWidgets();
    QWidget* MakePanel(const QModelIndex& row);
    void ShowSummary();
    void AddFolders();

    TDriveListFrame& fList;
    int fPanelsMade = 0;
    QLabel* fListLabel;
    QLabel* fSummary;
    ScreenReaderNotice* fNotice;
    QWidget* fHeader;
    PanelColumn* fColumn;
    QAction* fAddFolderAction;
    QAction* fDetachAllAction;
    QAction* fCloseAllAction;
    QAction* fEjectAllAction;
    QAction* fSortByStateAction;
};

} // namespace talvo
