#pragma once
// A drive job run from the command line: its log lines go to the program log and to
// standard output as they happen.
#include "drives/DriveJob.h"

namespace talvo::cli {

class ConsoleDriveJob : public ProgramLogJob {
public:
    void Log(const QString& text, int errorCode = -1) override;
};

} // namespace talvo::cli
