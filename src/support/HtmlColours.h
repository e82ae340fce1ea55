#pragma once
// The colours the program's HTML views share, and the one way they are written.
#include <QString>

namespace talvo {

inline constexpr char kHtmlDarkRed[] = "#a00000"; // failures
inline constexpr char kHtmlOrange[] = "#b05000";  // warnings and changes
inline constexpr char kHtmlGreen[] = "#008000";   // passed

// The HTML content in a font of the colour ("#rrggbb").
QString InColour(const char* colour, const QString& html);

} // namespace talvo
