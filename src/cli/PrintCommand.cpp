/*
 * Writes a project's folder list to a PDF file at one of three widths. LoadProjectCommand loads
 * the project and also parses the options added here; the size and the output file are checked
 * next, and PrintToPdf writes the report.
 */
#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "report/ReportPdf.h"

#include <QFileInfo>

namespace talvo::cli {

namespace {

std::optional<PrintSize> PrintSizeNamed(const QString& name) {
    // Any name not in this table gives nullopt, which RunPrint reports as a usage error.
    return ValueNamed<PrintSize>(name, {{"narrow", PrintSize::Narrow},
                                        {"medium", PrintSize::Medium},
                                        {"full", PrintSize::FullPage}});
}

} // namespace

int RunPrint(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Loads a project, scans its sources and prints its folder list into a PDF file: each\n"
        "folder numbered, with its number of entries, under a header with the project title.\n"
        "The narrow (90 mm) and medium (120 mm) sizes fit the case of a player as an insert\n"
        "card; full uses the page's width.");
    const QCommandLineOption size("size", "The printed width: narrow, medium or full (default).",
                                  "SIZE", "full");
    const QCommandLineOption pdf("pdf", "The PDF file to write.", "FILE");
    parser.addOptions({size, pdf});
    // LoadProjectCommand sets this; when the project comes back null it holds the help or usage
    // exit code.
    int exitCode = kSuccess;
    const auto project = LoadProjectCommand(parser, arguments, exitCode);
    if (!project)
        return exitCode;
    const std::optional<PrintSize> printSize = PrintSizeNamed(parser.value(size));
    if (!printSize)
        return Fail(kUsageError,
                    QStringLiteral("unknown print size '%1'; use narrow, medium or full")
                        .arg(parser.value(size)));
    // --pdf has no default, so it is checked only after the project has loaded; a missing one is a
    // usage error.
    if (!parser.isSet(pdf))
        return Fail(kUsageError,
                    QStringLiteral("no PDF file given; see 'talvocopy-cli print --help'"));
    // The path is made absolute so the messages name the full path of the file written.
    const QString file = QFileInfo(parser.value(pdf)).absoluteFilePath();
    QString error;
    if (!PrintToPdf(*project, *printSize, file, &error))
        return Fail(kFailure, QStringLiteral("cannot write the PDF file %1: %2").arg(file, error));
    Print(QStringLiteral("Report of %1 written to %2").arg(project->FProjectTitle, file));
    return kSuccess;
}

} // namespace talvo::cli
