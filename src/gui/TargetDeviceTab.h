#pragma once
// The editor's "Target Device" page: the player the project is made for and its folder
// structure, with the player's picture and the results of its checks on the project.
#include "gui/EditorTab.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSplitter;
class QTextBrowser;

namespace talvo {

class TargetDeviceTab : public EditorTab {
    Q_OBJECT
public:
    explicit TargetDeviceTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    // The player at the list's choice, or "Custom" when none is chosen.
    QString CurrentPlayerCode() const;
    // The structure's index, 0 when the player has none.
    int CurrentPlayerStruct() const;
    // Rebuilds the player list, choosing keep where it is listed.
    void LoadTargetDeviceList(const QString& keep);
    void UpdatePlayerStructList(int structure);
    void UpdatePlayerImage();
    void ShowArchived();
    void ShowRulesStatus(const QString& html);
    // The rules view is named for screen readers by its hint.
    void NameRulesView();
    QSplitter* PictureSplitter() const { return fSplitter; }

Q_SIGNALS:
    void PlayerChanged();
    void StructureChanged();

private:
    void PlayerChosen(int index);
    void StructureChosen(int index);
    void ArchiveClicked(bool archived);

    QComboBox* fPlayers;
    QComboBox* fStructures;
    QTextBrowser* fRules;
    QLabel* fPicture;
    QCheckBox* fArchived;
    QCheckBox* fShowArchived;
    QSplitter* fSplitter;
    int fTargetDeviceIndex = -1;
    int fTargetStructIndex = -1;
};

} // namespace talvo
