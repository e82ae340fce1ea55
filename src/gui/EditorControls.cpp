/*
 * Creates the named controls of the editor's pages, each parented to the page; with notify, a
 * control's change signal is connected to the page's ChangeMade. SelectText, CheckedText and
 * CheckIndex move values between stored texts or indexes and these controls, comparing radio texts
 * without their '&' markers.
 */
#include "gui/EditorControls.h"

#include "gui/EditorTab.h"
#include "support/TextUtils.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvo {

QCheckBox* NamedCheckBox(EditorTab* tab, const QString& name, const QString& text, bool notify) {
    auto* box = new QCheckBox(text, tab);
    box->setObjectName(name);
    if (notify)
        QObject::connect(box, &QCheckBox::clicked, tab, &EditorTab::ChangeMade);
    return box;
}

QLabel* BuddyLabel(QWidget* tab, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, tab);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Values run from 0 to maximum; without keyboard tracking, valueChanged comes when typing is done,
// not at each digit.
QSpinBox* NamedSpinBox(EditorTab* tab, const QString& name, int maximum) {
    auto* spin = new QSpinBox(tab);
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    spin->setKeyboardTracking(false);
    QObject::connect(spin, &QSpinBox::valueChanged, tab, &EditorTab::ChangeMade);
    return spin;
}

QComboBox* NamedComboBox(EditorTab* tab, const QString& name, const QStringList& items,
                         bool notify) {
    auto* combo = new QComboBox(tab);
    combo->setObjectName(name);
    combo->addItems(items);
    if (notify)
        QObject::connect(combo, &QComboBox::activated, tab, &EditorTab::ChangeMade);
    return combo;
}

QGroupBox* RadioGroup(EditorTab* tab, const QString& name, const QString& title,
                      const QStringList& texts, bool notify, QButtonGroup** buttons) {
    auto* group = new QGroupBox(title, tab);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    *buttons = new QButtonGroup(group);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], group);
        layout->addWidget(radio);
        (*buttons)->addButton(radio, i);
    }
    if (notify)
        QObject::connect(*buttons, &QButtonGroup::idClicked, tab, &EditorTab::ChangeMade);
    return group;
}

void SelectText(QComboBox* combo, const QString& text) {
    // The last match wins; with none, the first item is chosen, and an empty box gets -1.
    int index = 0;
    for (int i = 0; i < combo->count(); ++i)
        if (SameText(combo->itemText(i), text))
            index = i;
    combo->setCurrentIndex(combo->count() > 0 ? index : -1);
}

void SelectText(QButtonGroup* buttons, const QString& text) {
    int index = 0;
    for (QAbstractButton* button : buttons->buttons())
        if (SameText(button->text().remove(u'&'), text))
            index = buttons->id(button);
    // With no match, the button with id 0 is checked.
    CheckIndex(buttons, index);
}

QString CheckedText(const QButtonGroup* buttons) {
    const QAbstractButton* checked = buttons->checkedButton();
    return checked ? checked->text().remove(u'&') : QString();
}

void CheckIndex(QButtonGroup* buttons, int index) {
    // An index with no button leaves the check as it is.
    if (QAbstractButton* button = buttons->button(index))
        button->setChecked(true);
}

} // namespace talvo
