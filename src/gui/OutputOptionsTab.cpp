/*
 * Builds the output options page from named controls, then copies values between them and a
 * TTalvoProject. Load and LoadStructureOptions fill the controls, Store writes them back, and
 * Ticks reports three of their states. ApplyAccess enables each control from an
 * OutputOptionAccess, and shows or hides some of them, with labels following their fields. The
 * extension field reports its edits through ChangeMade when editing finishes.
 */
#include "gui/OutputOptionsTab.h"

#include "gui/EditorControls.h"
#include "players/PlayerProfiles.h"
#include "project/OptionAccess.h"
#include "project/TalvoProject.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvo {

namespace {

// The highest folder level offered. The combo holds "0" to "8", so an item's index equals its
// level.
constexpr int kMaxFolderLevels = 8;

} // namespace

OutputOptionsTab::OutputOptionsTab(QWidget* parent) : EditorTab(parent) {
    QStringList levels;
    for (int level = 0; level <= kMaxFolderLevels; ++level)
        levels << QString::number(level);
    fFolderLevels = NamedComboBox(this, QStringLiteral("MultiLevelCombo"), levels, true);
    fSequenceNames = NamedCheckBox(this, QStringLiteral("SequenceFileNamesBox"),
                                   tr("Add sequence number to folder and file names"), true);
    QGroupBox* digits = RadioGroup(
        this, QStringLiteral("DigitsGroup"), QString(),
        {tr("6 digit folder plus file"), tr("3 digit folder, 3 digit file")}, true, &fDigits);
    QGroupBox* placement = RadioGroup(this, QStringLiteral("PlacementGroup"), QString(),
                                      {tr("Sequence before file name"), tr("Sequence number only")},
                                      true, &fPlacement);
    fAllInOne = NamedCheckBox(this, QStringLiteral("AllInOneFolderBox"),
                              tr("Copy all folders into the first one"), true);
    fProjectAsTop = NamedCheckBox(this, QStringLiteral("ProjectAsTopFolderBox"),
                                  tr("Use project name for top level folder"), true);
    fHidden = NamedCheckBox(this, QStringLiteral("IncludeHiddenFilesBox"),
                            tr("Include hidden folders and files"), true);
    fEmptyFolders = NamedCheckBox(this, QStringLiteral("IncludeEmptyDirsBox"),
                                  tr("Include empty folders"), true);
    fOnlyExts = new QLineEdit(this);
    fOnlyExts->setObjectName(QStringLiteral("OnlyExtsEdit"));
    // The change is reported only when editing finishes, not on every keystroke.
    connect(fOnlyExts, &QLineEdit::editingFinished, this, &EditorTab::ChangeMade);
    fOnlyExtsLabel = BuddyLabel(this, QStringLiteral("OnlyExtsLabel"),
                                tr("Only allow file extensions:"), fOnlyExts);
    fOnlyExtsNotRoot = NamedCheckBox(this, QStringLiteral("OnlyExtsNotRootBox"),
                                     tr("except in the root directory"), true);
    fStripTags =
        NamedCheckBox(this, QStringLiteral("StripTitleTagsBox"), tr("Strip MP3 Title tags"), true);
    fSpaceFree = NamedSpinBox(this, QStringLiteral("SpaceFreeEdit"), 1024);
    fSpaceWarn = NamedSpinBox(this, QStringLiteral("SpaceWarnEdit"), 1024);
    fMaxDriveSize = NamedSpinBox(this, QStringLiteral("MaxDriveSizeEdit"), 4096);
    fSpaceFreeLabel = BuddyLabel(this, QStringLiteral("SpaceFreeLabel"),
                                 tr("Space to keep free on the drive (MB)"), fSpaceFree);
    fSpaceWarnLabel = BuddyLabel(this, QStringLiteral("SpaceWarnLabel"),
                                 tr("Warn when less space is free (MB)"), fSpaceWarn);
    fMaxDriveSizeLabel = BuddyLabel(this, QStringLiteral("MaxDriveSizeLabel"),
                                    tr("Largest drive the player reads (GB)"), fMaxDriveSize);
    fSourceRewrites =
        NamedComboBox(this, QStringLiteral("SourceRewriteCombo"), RewriteSetChoices(false), true);
    fTargetRewrites =
        NamedComboBox(this, QStringLiteral("TargetRewriteCombo"), RewriteSetChoices(true), true);
    // "except in the root directory" shows only while an extension list is entered. ApplyAccess
    // also sets this visibility, and whichever runs last holds until the text changes again.
    connect(fOnlyExts, &QLineEdit::textChanged, this,
            [this] { fOnlyExtsNotRoot->setVisible(!fOnlyExts->text().isEmpty()); });

    auto* form = new QFormLayout;
    form->addRow(
        BuddyLabel(this, QStringLiteral("MultiLevelLabel"), tr("Folder levels"), fFolderLevels),
        fFolderLevels);
    auto* styles = new QHBoxLayout;
    styles->addWidget(digits);
    styles->addWidget(placement);
    auto* exts = new QHBoxLayout;
    exts->addWidget(fOnlyExtsLabel);
    exts->addWidget(fOnlyExts, 1);
    exts->addWidget(fOnlyExtsNotRoot);
    auto* limits = new QFormLayout;
    limits->addRow(fSpaceFreeLabel, fSpaceFree);
    limits->addRow(fSpaceWarnLabel, fSpaceWarn);
    limits->addRow(fMaxDriveSizeLabel, fMaxDriveSize);
    limits->addRow(BuddyLabel(this, QStringLiteral("SourceRewriteLabel"),
                              tr("Rewrite rules for source paths"), fSourceRewrites),
                   fSourceRewrites);
    limits->addRow(BuddyLabel(this, QStringLiteral("TargetRewriteLabel"),
                              tr("Rewrite rules for target paths"), fTargetRewrites),
                   fTargetRewrites);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fSequenceNames);
    layout->addLayout(styles);
    for (QWidget* box : {static_cast<QWidget*>(fAllInOne), static_cast<QWidget*>(fProjectAsTop),
                         static_cast<QWidget*>(fHidden), static_cast<QWidget*>(fEmptyFolders)})
        layout->addWidget(box);
    layout->addLayout(exts);
    layout->addWidget(fStripTags);
    layout->addLayout(limits);
    layout->addStretch();
}

void OutputOptionsTab::Load(const TTalvoProject& project) {
    // Every control, the rewrite combos included, is filled by LoadStructureOptions.
    LoadStructureOptions(project);
    SelectText(fSourceRewrites, project.FSourceRewriteRules);
    SelectText(fTargetRewrites, project.FTargetRewriteRules);
}

void OutputOptionsTab::LoadStructureOptions(const TTalvoProject& profile) {
    // Levels outside 0 to 8 are clamped, so 12 shows as 8 and -1 as 0.
    fFolderLevels->setCurrentIndex(std::clamp(profile.FMultiLevelFolders, 0, kMaxFolderLevels));
    fSequenceNames->setChecked(profile.FSequenceFileNames);
    // A style shows checked only while names are numbered.
    fDigits->setExclusive(false);
    fPlacement->setExclusive(false);
    // An exclusive group would not let its checked button be unchecked, so exclusivity stays off
    // while these four are set. With sequence names off, all four end unchecked.
    fDigits->button(0)->setChecked(profile.FSequenceFileNames && profile.FSixDigitSequence);
    fDigits->button(1)->setChecked(profile.FSequenceFileNames && !profile.FSixDigitSequence);
    fPlacement->button(0)->setChecked(profile.FSequenceFileNames && profile.FSequenceBefore);
    fPlacement->button(1)->setChecked(profile.FSequenceFileNames && !profile.FSequenceBefore);
    fDigits->setExclusive(true);
    fPlacement->setExclusive(true);
    fAllInOne->setChecked(profile.FAllInOneFolder);
    fProjectAsTop->setChecked(profile.FProjectAsTopFolder);
    fHidden->setChecked(profile.FIncludeHiddenFiles);
    fEmptyFolders->setChecked(profile.FIncludeEmptyDirs);
    // The list passes through CleanExtList both here and in Store, so what is saved matches the
    // cleaned form shown.
    fOnlyExts->setText(CleanExtList(profile.FOnlyExts));
    fOnlyExtsNotRoot->setChecked(profile.FOnlyExtsNotRoot);
    fStripTags->setChecked(profile.FStripTitleTags);
    fSpaceFree->setValue(profile.FDestinationSpaceFree);
    fSpaceWarn->setValue(profile.FDestinationSpaceWarn);
    fMaxDriveSize->setValue(profile.FMaxDriveSize);
    SelectText(fSourceRewrites, profile.FSourceRewriteRules);
    SelectText(fTargetRewrites, profile.FTargetRewriteRules);
}

void OutputOptionsTab::Store(TTalvoProject& project) const {
    // The index is the level itself, because the items run from 0 to 8.
    project.FMultiLevelFolders = fFolderLevels->currentIndex();
    project.FSequenceFileNames = fSequenceNames->isChecked();
    // With no style checked, checkedId() is -1, so both flags come out false. A project loaded
    // with sequence names off therefore stores FSixDigitSequence and FSequenceBefore as false.
    project.FSixDigitSequence = fDigits->checkedId() == 0;
    project.FSequenceBefore = fPlacement->checkedId() == 0;
    project.FAllInOneFolder = fAllInOne->isChecked();
    project.FProjectAsTopFolder = fProjectAsTop->isChecked();
    project.FIncludeHiddenFiles = fHidden->isChecked();
    project.FIncludeEmptyDirs = fEmptyFolders->isChecked();
    project.FOnlyExts = CleanExtList(fOnlyExts->text());
    project.FOnlyExtsNotRoot = fOnlyExtsNotRoot->isChecked();
    project.FStripTitleTags = fStripTags->isChecked();
    project.FDestinationSpaceFree = fSpaceFree->value();
    project.FDestinationSpaceWarn = fSpaceWarn->value();
    project.FMaxDriveSize = fMaxDriveSize->value();
    // The rewrite rules are stored as the combo's current text, not its index.
    project.FSourceRewriteRules = fSourceRewrites->currentText();
    project.FTargetRewriteRules = fTargetRewrites->currentText();
}

OutputOptionTicks OutputOptionsTab::Ticks() const {
    // The third value is true when the extension list is empty, the opposite sense of the first
    // two, which are true when ticked.
    return {fSequenceNames->isChecked(), fProjectAsTop->isChecked(), fOnlyExts->text().isEmpty()};
}

void OutputOptionsTab::ApplyAccess(const OutputOptionAccess& access) {
    fFolderLevels->setEnabled(access.folderLevels);
    fSequenceNames->setEnabled(access.sequenceNames);
    // Every radio button in both style groups follows two separate flags, one for enabling and one
    // for showing.
    for (QButtonGroup* group : {fDigits, fPlacement})
        for (QAbstractButton* button : group->buttons()) {
            button->setEnabled(access.sequenceStylesEnabled);
            button->setVisible(access.sequenceStylesVisible);
        }
    fAllInOne->setEnabled(access.allInOneFolder);
    fProjectAsTop->setEnabled(access.projectAsTopFolder);
    fHidden->setEnabled(access.hiddenFiles);
    fEmptyFolders->setEnabled(access.emptyFolders);
    for (QWidget* control :
         {static_cast<QWidget*>(fOnlyExts), static_cast<QWidget*>(fOnlyExtsLabel),
          static_cast<QWidget*>(fOnlyExtsNotRoot)})
        control->setEnabled(access.onlyExts);
    // Set after the enabling, this overrides the textChanged rule until the next edit of the list.
    fOnlyExtsNotRoot->setVisible(access.onlyExtsNotRootVisible);
    fStripTags->setEnabled(access.stripTitleTags);
    fSpaceFree->setEnabled(access.spaceFree);
    // Each label is enabled along with its spin box.
    fSpaceFreeLabel->setEnabled(access.spaceFree);
    fSpaceWarn->setEnabled(access.spaceWarn);
    fSpaceWarnLabel->setEnabled(access.spaceWarn);
    fMaxDriveSize->setEnabled(access.maxDriveSize);
    fMaxDriveSizeLabel->setEnabled(access.maxDriveSize);
}

} // namespace talvo
