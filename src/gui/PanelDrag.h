#pragma once
// Project panels and drive panels are dragged onto each other to attach a project to a
// drive. A drag carries the name that finds its panel's model: the project panel's name or
// the drive's path.
#include <QPoint>
#include <QString>

class QMimeData;
class QMouseEvent;
class QWidget;

namespace talvo {

inline constexpr char kProjectMimeType[] = "application/x-talvocopy-project";
inline constexpr char kDriveMimeType[] = "application/x-talvocopy-drive";

// Starts a panel's drag once the left button has moved the desktop's drag distance.
class PanelDrag {
public:
    void Press(const QMouseEvent* event);
    // True when the move started (and finished) a drag carrying name.
    bool Move(QWidget* panel, const QMouseEvent* event, const char* mimeType, const QString& name);

private:
    QPoint fPressedAt;
};

// The name a drag carries under mimeType; empty when it carries none.
QString DraggedName(const QMimeData* data, const char* mimeType);

} // namespace talvo
