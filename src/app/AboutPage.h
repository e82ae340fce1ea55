#pragma once
// The about box's page and the user guide, which come with the program: the page in the
// chosen language where there is one, with the program's folder and version filled in.
#include <QString>

namespace talvo {

// "talvocopy-<language>.html" in the folder when it exists, else "talvocopy.html";
// "{appdir}" and "{version}" (in any case) replaced. Empty when neither file is there.
QString AboutPageText(const QString& programFolder, const QString& language);
// The guide beside the program: "TalvoCopy Guide-<language>" where the language has one,
// else the English "TalvoCopy Guide"; the PDF file where there is one, else the web page
// (".html"). Empty when there is no guide (the product's web page then).
QString UserGuidePath(const QString& programFolder, const QString& language);

} // namespace talvo
