#pragma once
// The editor's "Output Options" page: how the target folders and names are laid out, which
// files are taken, space limits and rewrite rules. The player's profile decides which of
// them the operator may change.
#include "gui/EditorTab.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace talvo {

struct OutputOptionAccess;
struct OutputOptionTicks;

class OutputOptionsTab : public EditorTab {
    Q_OBJECT
public:
    explicit OutputOptionsTab(QWidget* parent = nullptr);

    void Load(const TTalvoProject& project) override;
    void Store(TTalvoProject& project) const override;
    // The structure options of a project made from the player's profile.
    void LoadStructureOptions(const TTalvoProject& profile);
    OutputOptionTicks Ticks() const;
    void ApplyAccess(const OutputOptionAccess& access);

private:
    QComboBox* fFolderLevels;
    QCheckBox* fSequenceNames;
    QButtonGroup* fDigits;
    QButtonGroup* fPlacement;
    QCheckBox* fAllInOne;
    QCheckBox* fProjectAsTop;
    QCheckBox* fHidden;
    QCheckBox* fEmptyFolders;
    QLabel* fOnlyExtsLabel;
    QLineEdit* fOnlyExts;
    QCheckBox* fOnlyExtsNotRoot;
    QCheckBox* fStripTags;
    QSpinBox* fSpaceFree;
    QSpinBox* fSpaceWarn;
    QSpinBox* fMaxDriveSize;
    QLabel* fSpaceFreeLabel;
    QLabel* fSpaceWarnLabel;
    QLabel* fMaxDriveSizeLabel;
    QComboBox* fSourceRewrites;
    QComboBox* fTargetRewrites;
};

} // namespace talvo
