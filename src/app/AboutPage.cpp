/*
 * Finds the about-box page and the user guide in the program's folder. Each lookup prefers a file
 * named with the given language and falls back to the file without one. The page's placeholders
 * are filled with the folder and the program version, both HTML-escaped so that they cannot break
 * the markup.
 */
#include "app/AboutPage.h"

#include "support/FileUtils.h"

#include <QFile>
#include <QRegularExpression>

namespace talvo {

QString AboutPageText(const QString& programFolder, const QString& language) {
    QFile page(programFolder + QStringLiteral("/talvocopy-") + language + QStringLiteral(".html"));
    if (!page.exists())
        page.setFileName(programFolder + QStringLiteral("/talvocopy.html"));
    // This also fails when the fallback page is missing, so the caller gets an empty string rather
    // than an error.
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(page.readAll());
    // The patterns are static: they are compiled once and shared by every later call.
    static const QRegularExpression appdir(QStringLiteral("\\{appdir\\}"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression version(QStringLiteral("\\{version\\}"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The folder gets a trailing slash, so the page can put relative names straight after
    // {appdir}.
    return text.replace(appdir, (programFolder + u'/').toHtmlEscaped())
        .replace(version, ProgramVersion().toHtmlEscaped());
}

QString UserGuidePath(const QString& programFolder, const QString& language) {
    const QString guide = programFolder + QStringLiteral("/TalvoCopy Guide");
    // The outer loop runs over names, so for "German" the order is Guide-German.pdf,
    // Guide-German.html, Guide.pdf, Guide.html; a language's HTML beats the generic PDF.
    for (const QString& name : {guide + u'-' + language, guide}) {
        for (const QString& type : {QStringLiteral(".pdf"), QStringLiteral(".html")}) {
            if (QFile::exists(name + type))
                return name + type;
        }
    }
    return QString();
}

} // namespace talvo
