/*
 * Applies translated texts to a window's widgets by object name. TranslateWindow walks the object
 * tree and looks up each named object's text under the name of its nearest owner. TranslateObject
 * then spreads that text over caption, hint, items or shortcut by the widget's type. An owner is a
 * top-level window other than a menu, or a panel marked with MarkAsTextOwner, so one object name
 * can carry different texts in different panels. Label and buddy hints are shared last, once every
 * text is in place.
 */
#include "gui/WindowTranslation.h"

#include "support/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace talvo {

namespace {

const char* const kOwnerProperty = "talvoTextOwner";

bool IsOwner(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget)
        return false;
    // A menu is a window of its own but is skipped, so its actions are looked up under the window
    // that holds the menu.
    return widget->property(kOwnerProperty).toBool() ||
           (widget->isWindow() && !qobject_cast<const QMenu*>(widget));
}

QString OwnerName(const QObject* object) {
    // The search starts at the parent, so an owner's own name is looked up under the owner around
    // it. A top-level window is looked up under an empty name.
    for (const QObject* up = object->parent(); up; up = up->parent())
        if (IsOwner(up))
            return up->objectName();
    return QString();
}

// What the operator sees where a text goes: the rest after the caption is the hint.
void SetCaptionAndHint(QWidget* widget, const QStringList& parts,
                       const std::function<void(const QString&)>& setCaption) {
    // An empty caption leaves the text the code set. The hint is always replaced, with an empty
    // one where none is given.
    if (!parts.value(0).isEmpty())
        setCaption(parts.value(0));
    widget->setToolTip(parts.value(1));
}

void TranslateAction(QAction* action, const QString& text) {
    const QStringList parts = ComponentTextParts(text, 3);
    action->setText(parts.value(0));
    action->setToolTip(parts.value(1));
    // The third part is a shortcut in portable form; an empty part clears the shortcut.
    action->setShortcut(QKeySequence::fromString(parts.value(2), QKeySequence::PortableText));
}

void TranslateTabs(QTabWidget* tabs, const QString& text) {
    const QStringList parts = ComponentTextParts(text, tabs->count());
    // Tabs beyond the parts given keep their text, and parts beyond the tabs are ignored.
    for (int i = 0; i < parts.size() && i < tabs->count(); ++i)
        tabs->setTabText(i, parts[i]);
}

void TranslateHeader(QHeaderView* header, const QString& text) {
    // A header without a model has nowhere to keep its texts.
    if (!header->model())
        return;
    const QStringList parts = ComponentTextParts(text, header->count());
    for (int i = 0; i < parts.size() && i < header->count(); ++i)
        header->model()->setHeaderData(i, header->orientation(), parts[i]);
}

// A list of fixed choices takes its items after the hint; a list of names from data (the
// projects, the players) has only the hint.
void TranslateComboBox(QComboBox* combo, const QString& text) {
    // Part 1 is the hint and items start at part 2; the caption part is not used. With parts
    // caption, hint, A, B, the first two items become A and B and any further items keep their
    // text.
    const QStringList parts = ComponentTextParts(text, combo->count() + 2);
    combo->setToolTip(parts.value(1));
    for (int i = 0; i + 2 < parts.size() && i < combo->count(); ++i)
        combo->setItemText(i, parts[i + 2]);
}

QList<QRadioButton*> RadioButtonsOf(const QGroupBox* group) {
    // Only direct children count, so radios in a nested group belong to that group alone.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Caption, one text per button, the group's hint, then one hint per button.
void TranslateRadioGroup(QGroupBox* group, const QString& text) {
    const QList<QRadioButton*> buttons = RadioButtonsOf(group);
    // With three buttons the text has 8 parts: 0 is the caption, 1 to 3 the button texts, 4 the
    // group's hint, and 5 to 7 the button hints.
    const QStringList parts = ComponentTextParts(text, 2 * int(buttons.size()) + 2);
    if (!parts.value(0).isEmpty())
        group->setTitle(parts.value(0));
    for (int i = 0; i < buttons.size() && i + 1 < parts.size(); ++i)
        buttons[i]->setText(parts[i + 1]);
    const int hint = int(buttons.size()) + 1;
    group->setToolTip(parts.value(hint));
    // An empty button hint leaves that button's tooltip as it was, unlike the group's hint, which
    // is always set.
    for (int i = 0; i < buttons.size(); ++i)
        if (!parts.value(hint + 1 + i).isEmpty())
            buttons[i]->setToolTip(parts.value(hint + 1 + i));
}

// A label that leads to a control shares the hint with it, whichever of them has one.
void ShareBuddyHints(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        // When both have a hint, or neither has one, nothing changes.
        if (!label->toolTip().isEmpty() && buddy->toolTip().isEmpty())
            buddy->setToolTip(label->toolTip());
        else if (label->toolTip().isEmpty() && !buddy->toolTip().isEmpty())
            label->setToolTip(buddy->toolTip());
    }
}

void TranslateTree(QObject* object) {
    // Unnamed objects are passed over, but their children are still visited.
    if (!object->objectName().isEmpty())
        TranslateObject(object, LookupComponentText(OwnerName(object), object->objectName()));
    for (QObject* child : object->children())
        TranslateTree(child);
}

} // namespace

void MarkAsTextOwner(QWidget* panel) {
    panel->setProperty(kOwnerProperty, true);
}

void TranslateWindow(QWidget* window) {
    TranslateTree(window);
    // Runs after the whole tree is translated, so a hint set on either the label or its buddy is
    // in place before it is shared.
    ShareBuddyHints(window);
}

void TranslateObject(QObject* object, const QString& text) {
    // An empty lookup leaves the object's texts untouched.
    if (text.isEmpty())
        return;
    // Tabs and headers are widgets too, so they are tested before the generic widget cases, which
    // would only set a caption and hint.
    if (auto* action = qobject_cast<QAction*>(object))
        return TranslateAction(action, text);
    if (auto* tabs = qobject_cast<QTabWidget*>(object))
        return TranslateTabs(tabs, text);
    if (auto* header = qobject_cast<QHeaderView*>(object))
        return TranslateHeader(header, text);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    // A button showing an action takes the action's texts.
    if (auto* tool = qobject_cast<QToolButton*>(widget); tool && tool->defaultAction())
        return;
    // Tested before the caption cases because a combo takes items rather than a caption.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return TranslateComboBox(combo, text);
    // Most widgets take two parts: a caption, then a hint.
    const QStringList parts = ComponentTextParts(text, 2);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        // A group box with radios uses the longer layout of TranslateRadioGroup.
        if (!RadioButtonsOf(group).isEmpty())
            return TranslateRadioGroup(group, text);
        return SetCaptionAndHint(widget, parts, [group](const QString& t) { group->setTitle(t); });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return SetCaptionAndHint(widget, parts,
                                 [edit](const QString& t) { edit->setPlaceholderText(t); });
    // This covers push buttons, check boxes and radio buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return SetCaptionAndHint(widget, parts, [button](const QString& t) { button->setText(t); });
    if (auto* label = qobject_cast<QLabel*>(widget))
        return SetCaptionAndHint(widget, parts, [label](const QString& t) { label->setText(t); });
    if (widget->isWindow())
        return SetCaptionAndHint(widget, parts,
                                 [widget](const QString& t) { widget->setWindowTitle(t); });
    // Any other widget takes only the hint, and its caption part is dropped.
    widget->setToolTip(parts.value(1));
}

} // namespace talvo
