/*
 * Writes the report into a PDF through QSaveFile, so the named file changes only when commit
 * succeeds after a complete draw. Each failure puts a message into the optional error and returns
 * false.
 */
#include "report/ReportPdf.h"

#include "project/TalvoProject.h"
#include "report/ProjectReport.h"
#include "support/FolderMacros.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace talvo {

bool PrintToPdf(const TTalvoProject& project, PrintSize size, const QString& fileName,
                QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool printed;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(project.FProjectTitle);
        pdf.setCreator(AppTitle());
        // A file has no unprintable border; the report's own margins place it.
        pdf.setPageMargins(QMarginsF());
        printed = PrintPage(pdf, project, size);
    }
    // Returning without commit leaves any existing file untouched, as QSaveFile discards what was
    // written.
    if (!printed) {
        if (error)
            *error = QStringLiteral("the report could not be drawn");
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace talvo
