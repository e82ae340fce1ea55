#pragma once
// What a PDF file shows, read back as a reader would: its text laid out as on the page
// (pages separated by form feeds) and its words with their places, by pdftotext.
#include "cli/CliProcess.h"

#include "support/TextUtils.h"
#include <QRegularExpression>
#include <vector>

namespace talvo::test {

inline QString PdfText(const QString& file) {
    return RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"}).out;
}

inline QStringList PdfPages(const QString& file) {
    QStringList pages = PdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word and its box in points from the page's top left corner.
struct PdfWord {
    QString text;
    double left;
    double top;
    double right;
};

// The words of the first page.
inline std::vector<PdfWord> PdfWords(const QString& file) {
    const QString html =
        RunProgram(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", file, "-"}).out;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.push_back({DecodeCharacterReferences(m.captured(4)), m.captured(1).toDouble(),
                         m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

} // namespace talvo::test
