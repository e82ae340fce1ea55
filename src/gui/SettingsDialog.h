#pragma once
// The settings dialog: shows the settings the operator may change while the program runs
// and hands them back; the engine applies them.
#include "session/SettingsForm.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace talvo {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(const SettingsForm& form, const QStringList& languages,
                   QWidget* parent = nullptr);
    SettingsForm Form() const;

private:
    QCheckBox* AddCheckBox(const QString& name, const QString& text, bool checked);

    QComboBox* fLanguage;
    QSpinBox* fMaxFormats;
    QComboBox* fHashMethod;
    QCheckBox* fSound;
    QCheckBox* fAnnounce;
    QCheckBox* fUsbDetails;
    QCheckBox* fHideAbsent;
    QCheckBox* fHideMaster;
    QCheckBox* fMountArriving;
    QCheckBox* fDebug;
    QCheckBox* fLogToDevice;
};

// Shows the dialog over parent; on OK the settings are applied and true returned.
bool ShowSettingsDialog(QWidget* parent);

} // namespace talvo
