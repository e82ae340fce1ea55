#pragma once
// The guide as HTML: the Markdown source rendered, a list of the chapters where the source
// asks for it, and a web page that carries its style sheet and pictures inside itself.
#include <QByteArray>
#include <QDir>
#include <QString>

namespace guide {

// The guide's body. Each chapter (a level-2 heading) gets an anchor made of its title's
// words ("#states-and-colours"); a line "<!-- contents -->" in the source becomes a list
// of links to the chapters.
QString GuideBody(const QByteArray& markdown);
// The plain text of the body's first level-1 heading: the guide's title.
QString GuideTitle(const QString& body);

// A page that needs no other file: the style sheet in its head and each picture, found
// relative to imageFolder, as a data address. Empty when a picture cannot be read.
QString StandalonePage(const QString& title, const QString& body, const QString& css,
                       const QDir& imageFolder);

} // namespace guide
