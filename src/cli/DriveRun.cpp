/*
 * Runs copy and verify jobs on destination folders without a window. A DriveRun makes its project
 * the only open project and adds one drive frame per folder to its own list. It records each
 * frame's result when that frame's job finishes. WaitForJobs spins a local event loop until no
 * frame is working or awaiting an answer, drawing progress meanwhile. PrintResults turns the
 * recorded results into a table and an exit code. The destructor shuts down every thread and
 * clears the open projects.
 */
#include "cli/DriveRun.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "cli/Commands.h"
#include "drives/MountTable.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/SizeFormat.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <unistd.h>

namespace talvo::cli {

namespace {

constexpr int kRedrawMs = 250;
constexpr int kPollMs = 20;

QString ProgressLine(const TDriveFrame& frame) {
    const int64_t total = frame.ProgressTotalUnits();
    // Example: 30 of 120 units gives 25%. A total of 0 shows 0% instead of dividing by zero.
    const int64_t percent = total > 0 ? frame.Progress() * 100 / total : 0;
    return QStringLiteral("%1  %2  %3%  %4")
        .arg(frame.Drive(), frame.StateText().word.leftJustified(14))
        .arg(percent, 3)
        .arg(FormatElapsed(frame.ElapsedMs(), false));
}

// On a terminal the destinations' lines are drawn again in place; elsewhere the program
// log's lines (states, failures) are printed as they come.
class ProgressDisplay {
public:
    explicit ProgressDisplay(const TDriveListFrame& list)
        : list_(list), terminal_(isatty(STDOUT_FILENO)) {
        // Without a terminal, log lines are printed only while this display exists; the destructor
        // cuts the connection.
        if (!terminal_)
            printing_ = PrintProgramLogLines();
    }
    ~ProgressDisplay() { QObject::disconnect(printing_); }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void Draw() {
        if (!terminal_)
            return;
        QTextStream out(stdout);
        if (drawn_ > 0)
            out << QStringLiteral("\x1b[%1A").arg(drawn_);
        drawn_ = 0;
        for (const TDriveFrame* frame : list_.Frames()) {
            out << "\x1b[2K" << ProgressLine(*frame) << '\n';
            ++drawn_;
        }
        out.flush();
    }

private:
    const TDriveListFrame& list_;
    const bool terminal_;
    int drawn_ = 0;
    QMetaObject::Connection printing_;
};

} // namespace

DriveRun::DriveRun(TTalvoProject& project) : project_(project) {
    // The project becomes the only open one, matching kFirstProjectRow when frames are added.
    OpenProjects().Clear();
    OpenProjects().Add(&project);
}

DriveRun::~DriveRun() {
    list_.ShutDownAllThreads();
    OpenProjects().Clear();
}

std::unique_ptr<DriveRun> DriveRun::Open(const QStringList& folders, TTalvoProject& project,
                                         bool verifyOnAttach) {
    // Every folder is checked before the project or the open projects are touched.
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            Fail(kUsageError, QStringLiteral("%1: no such folder").arg(folder));
            return nullptr;
        }
    }
    // Set before any frame exists, so attaching each drive already follows it.
    project.FDontVerifyOnAttach = !verifyOnAttach;
    std::unique_ptr<DriveRun> run(new DriveRun(project));
    // Two arguments that normalize to the same folder share one frame.
    for (const QString& folder : folders)
        run->drives_ << NormalFolderPath(folder);
    for (const QString& drive : run->drives_) {
        TDriveFrame* frame = run->list_.FindFrame(drive);
        if (!frame) {
            run->list_.AddFrame(drive, kFirstProjectRow); // the one open project
            frame = run->list_.FindFrame(drive);
        }
        // The raw run pointer stays valid because the connection's context is list_, which the run
        // owns.
        QObject::connect(frame, &TDriveFrame::JobFinished, &run->list_, [run = run.get(), frame] {
            run->results_[frame->Drive()] = {frame->DriveState(), frame->StateText().word,
                                             frame->DriveFileCount(), frame->DriveUsedOnDisk(),
                                             frame->ElapsedMs()};
        });
        QObject::connect(frame, &TDriveFrame::WorkingChanged, &run->list_,
                         [run = run.get()](bool working) { run->jobsStarted_ += working; });
        // Returning null destroys the run, whose destructor shuts down any threads already
        // started.
        if (frame->DriveSize() <= 0) {
            Fail(kUsageError, QStringLiteral("%1: the drive cannot be read").arg(drive));
            return nullptr;
        }
    }
    // Waits for any jobs that attaching the drives started, such as verification.
    run->WaitForJobs();
    return run;
}

bool DriveRun::Copy() {
    const int startedBefore = jobsStarted_;
    list_.CopyAllDrives(&project_);
    WaitForJobs();
    // Example: with 2 jobs started before and still 2 after while a frame is copyable, the result
    // is false.
    return jobsStarted_ > startedBefore || !list_.AnyFramesCopyable(&project_);
}

void DriveRun::WaitForJobs() {
    ProgressDisplay display(list_);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Polls every 20 ms. A frame awaiting an answer keeps the loop running even when nothing
        // is working.
        if (!list_.AnyFramesWorking() && !list_.AwaitsAnswer())
            loop.quit();
    });
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&] { display.Draw(); });
    poll.start(kPollMs);
    redraw.start(kRedrawMs);
    loop.exec();
    // One last draw after the loop shows the final states.
    display.Draw();
}

int DriveRun::PrintResults() const {
    // The destination column is at least as wide as its heading.
    qsizetype width = QStringLiteral("Destination").size();
    for (const QString& drive : drives_)
        width = std::max(width, drive.size());
    const auto row = [&](const QString& drive, const QString& state, const QString& files,
                         const QString& size, const QString& time) {
        Print(QStringLiteral("%1  %2  %3  %4  %5")
                  .arg(drive.leftJustified(width), state.leftJustified(14), files.rightJustified(7),
                       size.rightJustified(9), time));
    };
    row(QStringLiteral("Destination"), QStringLiteral("State"), QStringLiteral("Files"),
        QStringLiteral("On disk"), QStringLiteral("Time"));
    bool allComplete = true;
    for (const QString& drive : drives_) {
        // A destination whose job never finished gets a default-constructed result, which is only
        // complete if dsComplete is its default.
        const DriveResult result = results_.count(drive) ? results_.at(drive) : DriveResult{};
        allComplete = allComplete && result.state == dsComplete;
        row(drive, result.stateWord, QString::number(result.files), FormatSize(result.onDisk),
            FormatElapsed(result.ms, false));
    }
    return allComplete ? kSuccess : kFailure;
}

} // namespace talvo::cli
