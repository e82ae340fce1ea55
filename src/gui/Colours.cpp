/*
 * Turns the engine's colour values into Qt colours and writes them into widget palettes. Colours
 * not given as RGB numbers come from the application palette, and QColor::fromRgb ignores the
 * alpha byte.
 */
#include "gui/Colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace talvo {

QColor RgbColour(uint32_t rgb) {
    return QColor::fromRgb(QRgb(rgb));
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    // Without auto-fill the widget does not paint its Window colour, so the palette change would
    // not show.
    widget->setAutoFillBackground(true);
}

void SetTextBackground(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Base, colour);
    widget->setPalette(colours);
}

QColor PanelBackground(const PanelColour& colour) {
    return colour.kind == PanelColour::Rgb ? RgbColour(colour.rgb)
                                           : QApplication::palette().color(QPalette::Button);
}

ModeColours ColoursOfMode(TOperatingMode mode) {
    switch (mode) {
    case omFastCopy:
        return {RgbColour(0xFF4500), RgbColour(0xFFB860)};
    case omFastVerify:
        return {RgbColour(0x70D0B0), RgbColour(0xA0F8C0)};
    case omStandard:
        break;
    }
    // Standard mode, and any value outside the listed cases, falls through to the system colours:
    // the inactive highlight for the header and the button face for the panels.
    const QPalette system = QApplication::palette();
    return {system.color(QPalette::Inactive, QPalette::Highlight), system.color(QPalette::Button)};
}

} // namespace talvo
