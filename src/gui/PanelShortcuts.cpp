#include "gui/PanelShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace talvo {

namespace {

// Key events that the focused control leaves alone reach the panel through its parents.
class OwnShortcuts : public QObject {
public:
    explicit OwnShortcuts(QWidget* panel) : QObject(panel), fPanel(panel) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        QAction* action = ActionFor(static_cast<QKeyEvent*>(event)->keyCombination());
        if (!action)
            return false;
        // Accepting the override turns the key into a key press for the focused control.
        if (event->type() == QEvent::KeyPress)
            action->trigger();
        event->accept();
        return true;
    }

private:
    QAction* ActionFor(QKeyCombination key) const {
        const QKeySequence pressed(key);
        for (QAction* action : fPanel->actions())
            if (action->isEnabled() && action->shortcut() == pressed)
                return action;
        return nullptr;
    }

    QWidget* fPanel;
};

} // namespace

void GivePrecedenceToOwnShortcuts(QWidget* panel) {
    panel->installEventFilter(new OwnShortcuts(panel));
}

} // namespace talvo
