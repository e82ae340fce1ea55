#pragma once
// The engine's colours as the desktop paints them.
#include "app/OperatingMode.h"
#include "drivelist/DriveStateLook.h"

#include <QColor>

class QWidget;

namespace talvo {

QColor RgbColour(uint32_t rgb);
// A widget's background (its window colour, filled) or, for text areas, its base colour.
void SetBackground(QWidget* widget, const QColor& colour);
void SetTextBackground(QWidget* widget, const QColor& colour);
// A panel colour; the button face is the style's.
QColor PanelBackground(const PanelColour& colour);

// The operating mode's colours: the header (log header, project list header, project
// flashing) and the panels' backgrounds.
struct ModeColours {
    QColor header;
    QColor panel;
};
ModeColours ColoursOfMode(TOperatingMode mode);

} // namespace talvo
