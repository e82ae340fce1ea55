/*
 * Each job log line goes to the program log first, then to stdout with its result suffix.
 */
#include "cli/ConsoleDriveJob.h"

#include "app/ProgramLog.h"
#include "cli/Commands.h"

namespace talvo::cli {

void ConsoleDriveJob::Log(const QString& text, int errorCode) {
    ProgramLogJob::Log(text, errorCode);
    Print(ResultSuffix(text, errorCode));
}

} // namespace talvo::cli
