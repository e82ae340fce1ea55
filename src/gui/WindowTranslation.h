#pragma once
// Windows in the chosen language. Every widget and action with an object name takes its
// texts from the language file's "Objects" entry of its owner (the window, or a panel
// marked as owner) and its own key; an entry missing leaves the texts as they are.
#include <QString>

class QObject;
class QWidget;

namespace talvo {

// Panels that languages address by their own name ("DriveFrame3", "ProjectFrame2").
void MarkAsTextOwner(QWidget* panel);
// Translates the window and everything in it.
void TranslateWindow(QWidget* window);
// Gives one object the "|"-separated texts of its entry, as its kind takes them.
void TranslateObject(QObject* object, const QString& text);

} // namespace talvo
