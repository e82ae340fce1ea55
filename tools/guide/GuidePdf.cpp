#include "GuidePdf.h"

#include <QFile>
#include <QImageReader>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>
#include <vector>

namespace guide {

namespace {

// In the document's pixels (1/96 inch): A4's width less the two 2 cm margins of a printed
// text document, with some room to spare.
constexpr int kTextWidth = 620;

// What Qt's text layout understands of style sheets.
const QString kPrintStyle =
    QStringLiteral("body { font-family: 'DejaVu Sans'; font-size: 10pt; }"
                   "h1 { font-size: 22pt; color: #1d4e7a; }"
                   "h2 { font-size: 16pt; color: #1d4e7a; page-break-before: always; }"
                   "h3 { font-size: 12pt; color: #1d4e7a; }"
                   "code { font-family: 'DejaVu Sans Mono'; }"
                   "pre { font-family: 'DejaVu Sans Mono'; background-color: #f2f2f2; }"
                   "table { border-collapse: collapse; }"
                   "th { background-color: #e4ecf4; border: 1px solid #9aa; padding: 3px; }"
                   "td { border: 1px solid #9aa; padding: 3px; }");

// Each picture is named by its full path, as the printed copy of the document does not know
// the folder, and shown at its own size or shrunk to the width of the text.
void PlacePictures(QTextDocument& document, const QDir& imageFolder) {
    // A picture is one character of the text; its position is kept while formats change.
    std::vector<std::pair<int, QTextImageFormat>> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.emplace_back(it.fragment().position(),
                                      it.fragment().charFormat().toImageFormat());
    for (auto& [position, format] : pictures) {
        format.setName(imageFolder.absoluteFilePath(format.name()));
        const QSize size = QImageReader(format.name()).size();
        if (size.width() > kTextWidth) {
            format.setWidth(kTextWidth);
            format.setHeight(qreal(size.height()) * kTextWidth / size.width());
        }
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

} // namespace

bool WriteGuidePdf(const QString& title, const QString& body, const QDir& imageFolder,
                   const QString& pdfPath) {
    QTextDocument document;
    document.setDefaultStyleSheet(kPrintStyle);
    document.setHtml(body);
    PlacePictures(document, imageFolder);
    QFile::remove(pdfPath);
    QPdfWriter pdf(pdfPath);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("TalvoCopy"));
    document.print(&pdf);
    return QFile::exists(pdfPath);
}

} // namespace guide
