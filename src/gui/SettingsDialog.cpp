/*
 * Builds the application settings window from a SettingsForm, lets the operator change it, and
 * reads the result back into a new SettingsForm. ShowSettingsDialog does the whole round trip: it
 * reads the stored form and the languages found in the program folder, runs the dialog modally,
 * and applies the edited form only on OK. The constructor lays out four groups in two equal
 * columns. Form has to be called after exec, since it reads the widgets as they stand.
 */
#include "gui/SettingsDialog.h"

#include "gui/WindowTranslation.h"
#include "support/FolderMacros.h"
#include "support/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvo {

namespace {

QGroupBox* Group(const QString& name, const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    return group;
}

// The label is made without a parent and is adopted by the form layout's row; setBuddy ties it to
// its field, which takes the focus when the label's shortcut key is used.
QLabel* BuddyLabel(const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setWordWrap(true);
    return label;
}

} // namespace

SettingsDialog::SettingsDialog(const SettingsForm& form, const QStringList& languages,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TalvoSettingsForm"));
    setWindowTitle(tr("Application Settings"));
    setMinimumSize(640, 276);

    auto* language = Group(QStringLiteral("LanguageGroup"), tr("Language"), this);
    fLanguage = new QComboBox(language);
    fLanguage->setObjectName(QStringLiteral("LanguageCombo"));
    // The languages are offered in the order the caller gives them.
    fLanguage->addItems(languages);
    // On a non-editable combo this only selects a matching entry; a language missing from the list
    // leaves the first entry selected, and Form then returns that entry.
    fLanguage->setCurrentText(form.language);
    (new QVBoxLayout(language))->addWidget(fLanguage);

    auto* process = Group(QStringLiteral("ProcessGroup"), tr("Process Settings"), this);
    fMaxFormats = new QSpinBox(process);
    fMaxFormats->setObjectName(QStringLiteral("MaxFormatEdit"));
    // Zero stays in range because the label says it means no limit.
    fMaxFormats->setRange(0, kMaxFormatLimit);
    fMaxFormats->setValue(form.maxConcurrentFormats);
    fHashMethod = new QComboBox(process);
    fHashMethod->setObjectName(QStringLiteral("HashMethodCombo"));
    fHashMethod->addItems(
        {tr("32-bit Hash"), tr("64-bit Hash"), tr("128-bit Hash"), tr("128-bit MD5")});
    // The stored hash method is the item's index, so these four items must stay in this order for
    // saved values to keep their meaning.
    fHashMethod->setCurrentIndex(form.hashMethod);
    auto* processLayout = new QFormLayout(process);
    // Beside its field a wrapped label is cut to the field's height: each goes above it.
    processLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    processLayout->addRow(BuddyLabel(QStringLiteral("MaxFormatLabel"),
                                     tr("Maximum concurrent drive formatting (0 is unlimited)"),
                                     fMaxFormats),
                          fMaxFormats);
    processLayout->addRow(BuddyLabel(QStringLiteral("HashMethodLabel"),
                                     tr("Hash Method for Verification"), fHashMethod),
                          fHashMethod);
    // The check boxes start as children of the dialog until a layout adopts them into its group.
    fSound =
        AddCheckBox(QStringLiteral("SoundNotificationsBox"),
                    tr("Sound Notifications when checking and copying"), form.soundNotifications);
    processLayout->addRow(fSound);
    fAnnounce = AddCheckBox(QStringLiteral("AnnounceDriveStatesBox"), tr("Announce drive states"),
                            form.announceDriveStates);
    processLayout->addRow(fAnnounce);

    auto* drives = Group(QStringLiteral("DriveGroup"), tr("Drive Settings"), this);
    fUsbDetails =
        AddCheckBox(QStringLiteral("ShowUSBDetailsBox"),
                    tr("Show USB Device Serial Number for removable drives"), form.showUSBDetails);
    fHideAbsent = AddCheckBox(QStringLiteral("HideAbsentDrivesBox"),
                              tr("Hide disabled and absent drives"), form.hideAbsentDrives);
    fHideMaster = AddCheckBox(QStringLiteral("HideMasterDrivesBox"),
                              tr("Hide drives Set as Master"), form.hideMasterDrives);
    fMountArriving =
        AddCheckBox(QStringLiteral("MountArrivingDrivesBox"),
                    tr("Mount drives that arrive unmounted"), form.mountArrivingDrives);
    auto* driveLayout = new QVBoxLayout(drives);
    for (QCheckBox* box : {fUsbDetails, fHideAbsent, fHideMaster, fMountArriving})
        driveLayout->addWidget(box);

    auto* log = Group(QStringLiteral("LogGroup"), tr("Log Settings"), this);
    fDebug =
        AddCheckBox(QStringLiteral("DebugBox"), tr("Debug / Verbose Logging Mode"), form.debug);
    fLogToDevice = AddCheckBox(QStringLiteral("LogToDeviceBox"),
                               tr("Write individual log to device"), form.logToDevice);
    auto* logLayout = new QVBoxLayout(log);
    logLayout->addWidget(fDebug);
    logLayout->addWidget(fLogToDevice);

    // OK and Cancel end exec with Accepted or Rejected, which ShowSettingsDialog tests.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(DialogText(QStringLiteral("OK"), tr("&OK")));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(DialogText(QStringLiteral("Cancel"), tr("&Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(language);
    left->addWidget(process);
    // Spare height goes below the groups, not into the language group at the cost of the
    // wrapped labels beside it.
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(drives);
    right->addWidget(log);
    right->addStretch();
    // Equal stretch splits the width evenly between the two columns.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // Runs last, after every child and its object name are in place.
    TranslateWindow(this);
}

QCheckBox* SettingsDialog::AddCheckBox(const QString& name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// Reads every control at the moment of the call: the hash method comes back as an index and the
// language as the shown text.
SettingsForm SettingsDialog::Form() const {
    SettingsForm form;
    form.language = fLanguage->currentText();
    form.maxConcurrentFormats = fMaxFormats->value();
    form.hashMethod = fHashMethod->currentIndex();
    form.soundNotifications = fSound->isChecked();
    form.announceDriveStates = fAnnounce->isChecked();
    form.showUSBDetails = fUsbDetails->isChecked();
    form.hideAbsentDrives = fHideAbsent->isChecked();
    form.hideMasterDrives = fHideMaster->isChecked();
    form.mountArrivingDrives = fMountArriving->isChecked();
    form.debug = fDebug->isChecked();
    form.logToDevice = fLogToDevice->isChecked();
    return form;
}

// Returns false and changes nothing when the dialog is cancelled; returns true once the edited
// form has been applied.
bool ShowSettingsDialog(QWidget* parent) {
    SettingsDialog dialog(ReadSettingsForm(), AvailableLanguages(ProgFilesDir()), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ApplySettingsForm(dialog.Form());
    return true;
}

} // namespace talvo
