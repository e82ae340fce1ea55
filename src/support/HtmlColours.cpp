/*
 * Inserts the colour string into the font element's color attribute exactly as given, with no
 * escaping.
 */
#include "support/HtmlColours.h"

namespace talvo {

QString InColour(const char* colour, const QString& html) {
    return QStringLiteral("<font color=\"") + QLatin1String(colour) + QStringLiteral("\">") + html +
           QStringLiteral("</font>");
}

} // namespace talvo
