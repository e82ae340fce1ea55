#pragma once
// The guide as a printable document, drawn by Qt's own text layout: A4 pages with their
// numbers, every chapter on a page of its own, pictures no wider than the text.
#include <QDir>
#include <QString>

namespace guide {

// False when the file cannot be written.
bool WriteGuidePdf(const QString& title, const QString& body, const QDir& imageFolder,
                   const QString& pdfPath);

} // namespace guide
