#pragma once
// Small pieces the editor's pages are built from: named controls whose changes start the
// editor's update, and a choice of texts that is stored as its text.
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace talvo {

class EditorTab;

// A check box that starts the update when clicked (notify) or only holds its value.
QCheckBox* NamedCheckBox(EditorTab* tab, const QString& name, const QString& text, bool notify);
// A label that leads to its control, whose hint it shares.
QLabel* BuddyLabel(QWidget* tab, const QString& name, const QString& text, QWidget* buddy);
QSpinBox* NamedSpinBox(EditorTab* tab, const QString& name, int maximum);
QComboBox* NamedComboBox(EditorTab* tab, const QString& name, const QStringList& items,
                         bool notify);
// A group box of radio buttons, one a text, whose checked button's index is its value.
QGroupBox* RadioGroup(EditorTab* tab, const QString& name, const QString& title,
                      const QStringList& texts, bool notify, QButtonGroup** buttons);
// Selects the entry with this text (without regard to case), or the first when none has it.
void SelectText(QComboBox* combo, const QString& text);
void SelectText(QButtonGroup* buttons, const QString& text);
QString CheckedText(const QButtonGroup* buttons);
void CheckIndex(QButtonGroup* buttons, int index);

} // namespace talvo
