/*
 * Creates a QAction parented to the owner and added to it, so it is deleted with the owner and its
 * shortcut works within the given context.
 */
#include "gui/Actions.h"

#include <QAction>
#include <QWidget>

namespace talvo {

QAction* AddAction(QWidget* owner, const QString& name, const QString& text, const QString& hint,
                   const QKeySequence& shortcut, Qt::ShortcutContext context) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setShortcut(shortcut);
    action->setShortcutContext(context);
    owner->addAction(action);
    return action;
}

} // namespace talvo
