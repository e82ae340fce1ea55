#pragma once
// Copy and verify jobs run from the command line: the destinations named become panels of
// a drive list with the one project attached, their jobs run all at once, with live
// progress, and a table of results follows at the end.
#include "drivelist/DriveListFrame.h"

#include <QStringList>
#include <map>
#include <memory>

namespace talvo::cli {

// What a destination's last job ended with; kept, since a panel may close after a copy.
struct DriveResult {
    TDriveState state = dsUnknown;
    QString stateWord;
    int32_t files = 0;
    int64_t onDisk = 0;
    int64_t ms = 0;
};

class DriveRun {
public:
    // Attaches the project to every destination and waits for what attaching does: a
    // verification when verifyOnAttach, else only a look at what the drive holds. Null,
    // with the reason printed, when a destination is no folder or cannot be read.
    static std::unique_ptr<DriveRun> Open(const QStringList& folders, TTalvoProject& project,
                                          bool verifyOnAttach);
    ~DriveRun();

    // Copies onto every destination that can take the project, after one question when
    // their content would be deleted; false when the question went unanswered and nothing
    // started.
    bool Copy();
    // Destination, final state, files, size and time of each; exit 0 only when every one
    // ended complete.
    int PrintResults() const;

private:
    explicit DriveRun(TTalvoProject& project);
    void WaitForJobs();

    TTalvoProject& project_;
    TDriveListFrame list_;
    QStringList drives_;
    std::map<QString, DriveResult> results_;
    int jobsStarted_ = 0;
};

} // namespace talvo::cli
