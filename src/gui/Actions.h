#pragma once
// Actions as the windows make them: a component name for the language files, a caption,
// a hint and a shortcut that works where the context says.
#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

namespace talvo {

QAction* AddAction(QWidget* owner, const QString& name, const QString& text, const QString& hint,
                   const QKeySequence& shortcut = {},
                   Qt::ShortcutContext context = Qt::WidgetWithChildrenShortcut);

} // namespace talvo
