/*
 * Turns the guide's Markdown into HTML and makes a self-contained web page from it. GuideBody
 * renders the source with md4c in its GitHub dialect, decodes percent-encoded in-page links, and
 * gives each level-2 heading an id built from its words. It then puts a list of links to those
 * headings wherever the contents marker stands. GuideTitle reads the first level-1 heading as
 * plain text. StandalonePage inlines every picture as base64 and wraps the body, style sheet and
 * escaped title in a complete document. ReplaceMatches is the rewriting step all of them share.
 */
#include "GuideHtml.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <functional>
#include <md4c-html.h>

namespace guide {

namespace {

// Found literally in the rendered HTML, and every occurrence receives the same list.
const QString kContentsMarker = QStringLiteral("<!-- contents -->");

using Replacement = std::function<QString(const QRegularExpressionMatch&)>;

// Every match of pattern in text replaced by what replacement makes of it.
QString ReplaceMatches(const QString& text, const QRegularExpression& pattern,
                       const Replacement& replacement) {
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        // done is the end of the previous match, so the text between matches is copied unchanged;
        // with no match the whole text comes back.
        result += text.mid(done, match.capturedStart() - done) + replacement(match);
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

QString PlainText(const QString& html) {
    // Removes anything between angle brackets; entities such as &amp; stay as they are.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(html).remove(tag);
}

void Collect(const MD_CHAR* text, MD_SIZE size, void* html) {
    static_cast<QByteArray*>(html)->append(text, qsizetype(size));
}

QString MarkdownToHtml(const QByteArray& markdown) {
    QByteArray html;
    // md4c hands its output over in pieces, which Collect appends in order.
    md_html(markdown.constData(), MD_SIZE(markdown.size()), Collect, &html, MD_DIALECT_GITHUB,
            MD_HTML_FLAG_SKIP_UTF8_BOM);
    return QString::fromUtf8(html);
}

// The Markdown renderer writes a link's letters beyond ASCII percent-encoded; the chapters'
// anchors keep them as they are ("#zustände-und-farben").
QString DecodeChapterLinks(const QString& html) {
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]*)\""));
    return ReplaceMatches(html, link, [](const QRegularExpressionMatch& match) {
        return QStringLiteral("href=\"#%1\"")
            .arg(QUrl::fromPercentEncoding(match.captured(1).toUtf8()));
    });
}

// A chapter's heading as an anchor: its words in lower case joined by "-", so that the
// source links to a chapter by its title ("#states-and-colours").
QString Anchor(const QString& headingHtml) {
    QString anchor;
    // Letters beyond ASCII such as "ä" are kept; runs of other characters become one "-". For
    // example, "States & Colours" gives "states-colours".
    for (const QChar c : PlainText(headingHtml).toLower()) {
        if (c.isLetterOrNumber())
            anchor += c;
        else if (!anchor.isEmpty() && !anchor.endsWith(u'-'))
            anchor += u'-';
    }
    // A trailing separator is dropped, so "FAQ?" gives "faq".
    return anchor.endsWith(u'-') ? anchor.chopped(1) : anchor;
}

// Each chapter's heading gets its anchor; returns the list of links to them.
QString AnchorChapters(QString& html) {
    // '.' does not cross line ends here, so only headings written on one line match. Two chapters
    // with the same title get the same id.
    static const QRegularExpression heading(QStringLiteral("<h2>(.*?)</h2>"));
    QString contents;
    html = ReplaceMatches(html, heading, [&contents](const QRegularExpressionMatch& match) {
        const QString anchor = Anchor(match.captured(1));
        contents +=
            QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(anchor, match.captured(1));
        return QStringLiteral("<h2 id=\"%1\">%2</h2>").arg(anchor, match.captured(1));
    });
    return QStringLiteral("<ul class=\"contents\">\n") + contents + QStringLiteral("</ul>");
}

QString DataAddress(const QString& path) {
    QFile picture(path);
    if (!picture.open(QIODevice::ReadOnly))
        return QString();
    // Any suffix but png is labelled JPEG.
    const QString type = QFileInfo(path).suffix().toLower() == QLatin1String("png")
                             ? QStringLiteral("image/png")
                             : QStringLiteral("image/jpeg");
    return QStringLiteral("data:%1;base64,%2")
        .arg(type, QString::fromLatin1(picture.readAll().toBase64()));
}

} // namespace

QString GuideBody(const QByteArray& markdown) {
    // Links are decoded first so that they match the anchors, which keep letters beyond ASCII as
    // they are.
    QString html = DecodeChapterLinks(MarkdownToHtml(markdown));
    const QString contents = AnchorChapters(html);
    return html.replace(kContentsMarker, contents);
}

QString GuideTitle(const QString& body) {
    static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
    // Without a level-1 heading the title is empty.
    return PlainText(heading.match(body).captured(1));
}

QString StandalonePage(const QString& title, const QString& body, const QString& css,
                       const QDir& imageFolder) {
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    bool missing = false;
    const QString shown = ReplaceMatches(body, picture, [&](const QRegularExpressionMatch& match) {
        const QString address = DataAddress(imageFolder.filePath(match.captured(1)));
        // Replacement goes on after a failure, but the page is dropped below.
        missing = missing || address.isEmpty();
        return QStringLiteral("<img src=\"%1\"").arg(address);
    });
    if (missing)
        return QString();
    // The three values are filled in one pass, so a "%1" inside the style sheet or body is left as
    // it is.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n%3"
                          "</body></html>\n")
        .arg(title.toHtmlEscaped(), css, shown);
}

} // namespace guide
