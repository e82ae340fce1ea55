/*
 * Turns a DetailLink into the href text of the detail list and back. DetailLinkHref writes the
 * kind character and then the percent-encoded path or the decimal index. ParseDetailLink reads the
 * first character to choose the kind and decodes the rest.
 */
#include "project/DetailLinks.h"

#include <QUrl>

namespace talvo {

namespace {

QString Encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString Decoded(QStringView text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Digits only: "+1", " 1" or "1x" name no index.
int IndexOf(QStringView text) {
    // An empty text and a number too large for int both give -1: toInt clears ok on overflow, so
    // "99999999999" names no index.
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const int index = ok ? text.toInt(&ok) : -1;
    return ok ? index : -1;
}

QChar KindChar(DetailLinkKind kind) {
    switch (kind) {
    case DetailLinkKind::ToggleFolder:
        return u'?';
    case DetailLinkKind::ExpandBelow:
        return u'*';
    case DetailLinkKind::FolderFailures:
        return u'$';
    case DetailLinkKind::EntryFailures:
        return u'#';
    case DetailLinkKind::None:
    case DetailLinkKind::Open:
        break;
    }
    return QChar();
}

// A first character that matches none of the four kind characters makes the whole href a path to
// open; matching goes through KindChar, so both directions use the same characters.
DetailLinkKind KindOf(QChar c) {
    for (const DetailLinkKind kind :
         {DetailLinkKind::ToggleFolder, DetailLinkKind::ExpandBelow, DetailLinkKind::FolderFailures,
          DetailLinkKind::EntryFailures})
        if (KindChar(kind) == c)
            return kind;
    return DetailLinkKind::Open;
}

} // namespace

QString DetailLinkHref(const DetailLink& link) {
    switch (link.kind) {
    case DetailLinkKind::None:
        return QString();
    case DetailLinkKind::Open:
        // Percent-encoding leaves none of the kind characters at the start.
        return Encoded(link.path);
    case DetailLinkKind::FolderFailures:
    case DetailLinkKind::EntryFailures:
        return KindChar(link.kind) + QString::number(link.index);
    case DetailLinkKind::ToggleFolder:
    case DetailLinkKind::ExpandBelow:
        break;
    }
    return KindChar(link.kind) + Encoded(link.path);
}

// The root folder "" becomes "?" or "*" alone and parses back to "". An Open link with an empty
// path gives an empty href, which parses as None.
DetailLink ParseDetailLink(const QString& href) {
    if (href.isEmpty())
        return {};
    const DetailLinkKind kind = KindOf(href.front());
    if (kind == DetailLinkKind::Open)
        return {kind, Decoded(href), -1};
    const QStringView rest = QStringView(href).mid(1);
    if (kind == DetailLinkKind::FolderFailures || kind == DetailLinkKind::EntryFailures)
        return {kind, QString(), IndexOf(rest)};
    return {kind, Decoded(rest), -1};
}

} // namespace talvo
