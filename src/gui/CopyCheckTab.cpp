/*
 * Builds the project editor's copy-and-check page and moves its settings between the widgets and a
 * project. Load and LoadDriveOptions fill the controls, and Store writes them back. Access and
 * ApplyAccess turn the current drive-preparation choices into which groups are enabled or shown.
 * The file-system radio buttons follow the order of kFileSystems, so a checked id indexes that
 * list. There are three cluster-size groups side by side, one per file system, and Store reads
 * whichever of them is visible.
 */
#include "gui/CopyCheckTab.h"

#include "gui/EditorControls.h"
#include "project/OptionAccess.h"
#include "project/ProfileOptions.h"
#include "project/TalvoProject.h"
#include "support/NameCleaning.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvo {

namespace {

// Index 0 is the empty name stored for No change, and the others match the radio labels built from
// mid(1) below, so a checked button id indexes this list.
const QStringList kFileSystems = {QString(), QStringLiteral("FAT"), QStringLiteral("FAT32"),
                                  QStringLiteral("exFAT"), QStringLiteral("NTFS")};

// Puts the No change entry first, so in each cluster-size group index 0 means keep the current
// size.
QStringList Sizes(const QString& noChange, const QStringList& sizes) {
    return QStringList{noChange} + sizes;
}

} // namespace

CopyCheckTab::CopyCheckTab(QWidget* parent) : EditorTab(parent) {
    QGroupBox* initialise =
        RadioGroup(this, QStringLiteral("InitializeGroup"), tr("Initialise Device"),
                   {tr("Keep files and folders"), tr("Delete folders, keep files in the root"),
                    tr("Delete all files and folders"), tr("Quick format"), tr("Full format")},
                   true, &fInitialise);
    const QString noChange = tr("No change");
    // The labels are No change followed by kFileSystems without its empty first entry, which keeps
    // the two lists aligned.
    fFileSystemGroup = RadioGroup(this, QStringLiteral("FileSystemGroup"), tr("Filesystem"),
                                  QStringList{noChange} + kFileSystems.mid(1), true, &fFileSystem);
    // Each file system has its own size group because the sizes offered differ; ApplyAccess
    // decides which one shows.
    fFatGroup = RadioGroup(this, QStringLiteral("FatSizeGroup"), tr("Allocation Unit Size"),
                           Sizes(noChange, {"512", "1K", "2K", "4K", "8K", "16K", "32K", "64K"}),
                           false, &fFatSizes);
    fExfatGroup = RadioGroup(this, QStringLiteral("ExfatSizeGroup"), tr("Allocation Unit Size"),
                             Sizes(noChange, {"4K", "8K", "16K", "32K", "64K", "128K", "256K"}),
                             false, &fExfatSizes);
    fNtfsGroup = RadioGroup(this, QStringLiteral("NtfsSizeGroup"), tr("Allocation Unit Size"),
                            Sizes(noChange, {"512", "1K", "2K", "4K", "8K", "16K", "32K", "64K"}),
                            false, &fNtfsSizes);
    fWriteVolume =
        NamedCheckBox(this, QStringLiteral("SetDriveVolumeBox"), tr("Write Drive Volume"), true);
    fVolumeLabel = new QLineEdit(this);
    fVolumeLabel->setObjectName(QStringLiteral("DriveVolumeEdit"));
    // The label counts as changed once editing finishes, on Return or loss of focus, not on each
    // keystroke.
    connect(fVolumeLabel, &QLineEdit::editingFinished, this, &EditorTab::ChangeMade);
    fTestDrive = NamedCheckBox(this, QStringLiteral("TestDestinationBox"),
                               tr("Perform read/write test before copying"), false);
    fOverwriteGroup =
        RadioGroup(this, QStringLiteral("OverwriteGroup"), tr("Overwrite Files"),
                   {tr("Skip files that exist"), tr("Skip files that exist and match"),
                    tr("Overwrite all files"), tr("Only update files that exist")},
                   false, &fOverwrite);
    fVerifyDontHalt = NamedCheckBox(this, QStringLiteral("VerifyDontHaltBox"),
                                    tr("Verify everything, don't stop on error"), false);
    fVerifyTime = NamedCheckBox(this, QStringLiteral("VerifyFileTimeBox"),
                                tr("Check file timestamps"), false);
    fDontVerifyOnAttach = NamedCheckBox(this, QStringLiteral("DontVerifyOnAttachBox"),
                                        tr("Don't Verify when project first attached"), false);
    fContentCheck =
        NamedComboBox(this, QStringLiteral("VerifyHashCombo"),
                      {tr("None"), tr("First 4KB"), tr("First 512KB"), tr("Whole file")}, false);
    fEject = NamedCheckBox(this, QStringLiteral("EjectAfterCopyBox"),
                           tr("Close/Eject after successful Copy"), false);

    auto* volume = new QHBoxLayout;
    volume->addWidget(fWriteVolume);
    volume->addWidget(fVolumeLabel, 1);
    auto* contents = new QHBoxLayout;
    contents->addWidget(BuddyLabel(this, QStringLiteral("VerifyHashLabel"),
                                   tr("Check file contents"), fContentCheck));
    contents->addWidget(fContentCheck, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(initialise);
    left->addLayout(volume);
    left->addWidget(fTestDrive);
    left->addWidget(fOverwriteGroup);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(fFileSystemGroup);
    for (QGroupBox* sizes : {fFatGroup, fExfatGroup, fNtfsGroup})
        middle->addWidget(sizes);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    for (QWidget* box : {static_cast<QWidget*>(fVerifyDontHalt), static_cast<QWidget*>(fVerifyTime),
                         static_cast<QWidget*>(fDontVerifyOnAttach)})
        right->addWidget(box);
    right->addLayout(contents);
    right->addWidget(fEject);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    // Stretch factors of 2:1:2 give the middle column of file systems half the width of each side
    // column.
    layout->addLayout(left, 2);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 2);
}

QString CopyCheckTab::FileSystem() const {
    // QStringList::value gives an empty string for an id outside the list, such as -1 when nothing
    // is checked, which reads the same as No change.
    return kFileSystems.value(fFileSystem->checkedId());
}

QButtonGroup* CopyCheckTab::VisibleAllocationGroup() const {
    // exFAT is checked first, then NTFS; when neither shows, the FAT group is returned even if it
    // is hidden too.
    if (!fExfatGroup->isHidden())
        return fExfatSizes;
    return fNtfsGroup->isHidden() ? fFatSizes : fNtfsSizes;
}

void CopyCheckTab::SelectAllocation(const QString& size) {
    // All three groups get the same size because any of them may be the visible one; an empty size
    // checks No change in each.
    for (QButtonGroup* sizes : {fFatSizes, fExfatSizes, fNtfsSizes})
        size.isEmpty() ? CheckIndex(sizes, 0) : SelectText(sizes, size);
}

void CopyCheckTab::Load(const TTalvoProject& project) {
    CheckIndex(fInitialise, NumberOf(project.FInitializeDrive));
    // A name not in kFileSystems makes indexOf return -1, which is clamped to 0, so an unknown
    // file system loads as No change.
    CheckIndex(fFileSystem, std::max<int>(0, kFileSystems.indexOf(project.FFileSystem)));
    SelectAllocation(project.FAllocationSize);
    fWriteVolume->setChecked(project.FSetDriveVolume);
    fVolumeLabel->setText(project.FDriveVolume);
    fTestDrive->setChecked(project.FTestDestinationDrive);
    CheckIndex(fOverwrite, NumberOf(project.FOverwriteFiles));
    fVerifyDontHalt->setChecked(project.FVerifyDontHalt);
    fVerifyTime->setChecked(project.FVerifyFileTime);
    fDontVerifyOnAttach->setChecked(project.FDontVerifyOnAttach);
    fContentCheck->setCurrentIndex(NumberOf(project.FVerifyFileHash));
    fEject->setChecked(project.FEjectAfterCopy);
}

void CopyCheckTab::LoadDriveOptions(const ProfileDriveOptions& options) {
    CheckIndex(fInitialise, NumberOf(options.initialization));
    SelectText(fFileSystem, options.fileSystem);
    // An empty name is checked as index 0 directly instead of being matched as text.
    if (options.fileSystem.isEmpty())
        CheckIndex(fFileSystem, 0);
    SelectAllocation(options.allocationSize);
}

void CopyCheckTab::Store(TTalvoProject& project) const {
    project.FInitializeDrive = ChoiceOf<DriveInitialization>(fInitialise->checkedId());
    project.FFileSystem = FileSystem();
    const QButtonGroup* sizes = VisibleAllocationGroup();
    // Id 0 is No change and -1 means none is checked; either one stores an empty size. Only the
    // visible group is read, so a size left in a hidden group is dropped.
    project.FAllocationSize = sizes->checkedId() > 0 ? CheckedText(sizes) : QString();
    project.FSetDriveVolume = fWriteVolume->isChecked();
    project.FDriveVolume = fVolumeLabel->text();
    project.FTestDestinationDrive = fTestDrive->isChecked();
    project.FOverwriteFiles = ChoiceOf<OverwriteRule>(fOverwrite->checkedId());
    project.FVerifyDontHalt = fVerifyDontHalt->isChecked();
    project.FVerifyFileTime = fVerifyTime->isChecked();
    project.FDontVerifyOnAttach = fDontVerifyOnAttach->isChecked();
    project.FVerifyFileHash = ChoiceOf<ContentCheck>(fContentCheck->currentIndex());
    project.FEjectAfterCopy = fEject->isChecked();
}

CopyOptionAccess CopyCheckTab::Access() const {
    // Access depends only on these three choices: initialisation, file system and whether the
    // label is written.
    return CopyOptionAccessOf(ChoiceOf<DriveInitialization>(fInitialise->checkedId()), FileSystem(),
                              fWriteVolume->isChecked());
}

void CopyCheckTab::ApplyAccess(const CopyOptionAccess& access) {
    fFileSystemGroup->setEnabled(access.fileSystem);
    // setMaxLength also cuts a label that is already longer than the new limit.
    fVolumeLabel->setMaxLength(access.volumeLabelLength);
    fVolumeLabel->setEnabled(access.volumeLabel);
    // Only the FAT group is shown and enabled separately; the exFAT and NTFS groups are just shown
    // or hidden.
    fFatGroup->setVisible(access.fatAllocationVisible);
    fFatGroup->setEnabled(access.fatAllocationEnabled);
    fExfatGroup->setVisible(access.exfatAllocationVisible);
    fNtfsGroup->setVisible(access.ntfsAllocationVisible);
    fOverwriteGroup->setEnabled(access.overwrite);
}

bool CopyCheckTab::VolumeLabelWouldChange() const {
    const QString label = fVolumeLabel->text();
    // Nothing would change when the label is not written at all, whatever its text.
    return fWriteVolume->isChecked() && SanitizeVolumeLabel(label, FileSystem(), true) != label;
}

} // namespace talvo
