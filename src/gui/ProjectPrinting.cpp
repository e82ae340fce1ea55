/*
 * Prints a project's report: PrintProject asks for a print size and passes it to Print, which uses
 * the system print dialog when any printer is installed and otherwise writes a PDF through
 * PrintIntoPdf. Each failure goes through PrintFailed, which logs the reason, shows an error
 * message and returns false, so callers can return its result directly.
 */
#include "gui/ProjectPrinting.h"

#include "app/ProgramLog.h"
#include "gui/PrintSizeForm.h"
#include "project/TalvoProject.h"
#include "report/ProjectReport.h"
#include "report/ReportPdf.h"
#include "support/BusyIndicator.h"
#include "support/FileDialogs.h"
#include "support/FolderMacros.h"
#include "support/MessageDialogs.h"
#include "support/NameCleaning.h"
#include "support/Translation.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace talvo {

namespace {

bool PrintFailed(const QString& reason) {
    LogMessage(QStringLiteral("Print failed: ") + reason);
    ShowErrorMesg(Msg::PrintFailedText, {}, MesgText(Msg::PrintFailed));
    return false;
}

// A machine without a printer still gets its report: as a PDF file the operator names,
// offered beside the project file.
bool PrintIntoPdf(const TTalvoProject& project, PrintSize size) {
    // A project never saved has no file name, so the save dialog starts in the user's documents
    // folder instead.
    const QString folder = project.FFileName.isEmpty() ? UserDocsDir() : project.GetFileDir();
    const QString file = AskSaveFileName(
        folder, SanitizeFileName(project.FProjectTitle, true) + QStringLiteral(".pdf"),
        {QCoreApplication::translate("ProjectPrinting", "PDF files"), QStringLiteral("pdf")});
    // An empty name returns false with no message.
    if (file.isEmpty())
        return false;
    QString error;
    bool printed;
    {
        // The busy scope covers only the writing of the PDF, and it closes before any error
        // message appears.
        const BusyScope busy;
        printed = PrintToPdf(project, size, file, &error);
    }
    if (!printed)
        return PrintFailed(file + QStringLiteral(": ") + error);
    LogMessage(QStringLiteral("Report of %1 written to %2").arg(project.FProjectTitle, file));
    return true;
}

} // namespace

bool PrintProject(TTalvoProject* project, QWidget* parent) {
    if (!project)
        return false;
    TPrintSizeForm form(parent);
    const std::optional<PrintSize> size = form.Choose();
    if (!size)
        return false;
    Print(*project, *size, parent);
    return true;
}

bool Print(const TTalvoProject& project, PrintSize size, QWidget* parent) {
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return PrintIntoPdf(project, size);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(project.FProjectTitle);
    // The dialog gives the printer the operator's choices, the number of copies among them.
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    bool printed;
    {
        const BusyScope busy;
        printed = PrintPage(printer, project, size);
    }
    // If printing succeeded this returns true at once; a failure is reported under the printer's
    // name and returns false.
    return printed || PrintFailed(printer.printerName());
}

} // namespace talvo
