#pragma once
// The drive list on screen: its caption and state summary, Add Folder, Refresh and the
// menu of actions on all drives, and one panel per destination in the list's order.
#include <QFrame>
#include <QHash>

class QAction;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talvo {

class DrivePanel;
class TDriveFrame;
class TDriveListFrame;

class DriveListView : public QFrame {
    Q_OBJECT
public:
    explicit DriveListView(TDriveListFrame& list, QWidget* parent = nullptr);

    DrivePanel* PanelOf(const TDriveFrame* frame) const { return fPanels.value(frame); }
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
    void AddPanel(TDriveFrame* frame);
    void RemovePanel(TDriveFrame* frame);
    void ShowSummary();
    void OrderPanels();
    void AddFolders();

    TDriveListFrame& fList;
    QHash<const TDriveFrame*, DrivePanel*> fPanels;
    int fPanelsMade = 0;
    QLabel* fListLabel;
    QLabel* fSummary;
    QWidget* fHeader;
    QScrollArea* fScrollBox;
    QVBoxLayout* fPanelLayout;
    QAction* fAddFolderAction;
    QAction* fDetachAllAction;
    QAction* fCloseAllAction;
    QAction* fEjectAllAction;
    QAction* fSortByStateAction;
};

} // namespace talvo
