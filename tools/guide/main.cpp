// Builds one language's user guide: its Markdown source and screenshots become a web page
// that stands alone and a PDF file.
// Usage: talvo_guide_builder GUIDE.md STYLE.css OUT.html OUT.pdf
// The first level-1 heading is the guide's title; pictures are found relative to the
// Markdown file.
#include "GuideHtml.h"
#include "GuidePdf.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) >= 0 && file.flush();
}

int Fail(const QString& message) {
    std::fprintf(stderr, "talvo_guide_builder: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and the PDF writer need a GUI application, but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5)
        return Fail(QStringLiteral("usage: GUIDE.md STYLE.css OUT.html OUT.pdf"));
    const QByteArray markdown = ReadFile(args[1]);
    const QByteArray css = ReadFile(args[2]);
    if (markdown.isEmpty() || css.isEmpty())
        return Fail(QStringLiteral("cannot read %1 or %2").arg(args[1], args[2]));
    const QDir pictures = QFileInfo(args[1]).absoluteDir();
    const QString body = guide::GuideBody(markdown);
    const QString title = guide::GuideTitle(body);
    const QString page = guide::StandalonePage(title, body, QString::fromUtf8(css), pictures);
    if (page.isEmpty())
        return Fail(QStringLiteral("a picture of %1 is missing").arg(args[1]));
    if (!WriteFile(args[3], page))
        return Fail(QStringLiteral("cannot write %1").arg(args[3]));
    if (!guide::WriteGuidePdf(title, body, pictures, args[4]))
        return Fail(QStringLiteral("cannot write %1").arg(args[4]));
    return 0;
}
