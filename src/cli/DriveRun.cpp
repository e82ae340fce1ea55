#include "cli/DriveRun.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "cli/Commands.h"
#include "drives/MountTable.h"
#include "support/SizeFormat.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace talvo::cli {

namespace {

constexpr int kRedrawMs = 250;

QString ProgressLine(const ConsoleDriveLink& link) {
    const int64_t total = link.ProgressTotal();
    const int64_t percent = total > 0 ? link.Progress() * 100 / total : 0;
    return QStringLiteral("%1  %2  %3%  %4")
        .arg(link.Drive(), link.StateWord().leftJustified(14))
        .arg(percent, 3)
        .arg(FormatElapsed(link.ElapsedMs(), false));
}

// On a terminal the destinations' lines are drawn again in place; elsewhere the program
// log's lines (states, failures) are printed as they come.
class ProgressDisplay {
public:
    explicit ProgressDisplay(const DriveLinks& links)
        : links_(links), terminal_(isatty(STDOUT_FILENO)) {
        if (!terminal_)
            SetProgramLogListener([](const QString& line) { Print(line); });
    }
    ~ProgressDisplay() {
        if (!terminal_)
            SetProgramLogListener(nullptr);
    }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    void Draw() {
        if (!terminal_)
            return;
        QTextStream out(stdout);
        if (drawn_)
            out << QStringLiteral("\x1b[%1A").arg(links_.size());
        for (const auto& link : links_)
            out << "\x1b[2K" << ProgressLine(*link) << '\n';
        out.flush();
        drawn_ = true;
    }

private:
    const DriveLinks& links_;
    const bool terminal_;
    bool drawn_ = false;
};

} // namespace

DriveLinks OpenDestinations(const QStringList& folders, TTalvoProject* project) {
    DriveLinks links;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            Fail(kUsageError, QStringLiteral("%1: no such folder").arg(folder));
            return {};
        }
        auto link = std::make_unique<ConsoleDriveLink>(NormalFolderPath(folder), project);
        if (!link->CheckDriveSize()) {
            Fail(kUsageError, QStringLiteral("%1: the drive cannot be read").arg(folder));
            return {};
        }
        links.push_back(std::move(link));
    }
    return links;
}

void RunDriveJobs(const DriveLinks& links, const std::function<void(ConsoleDriveLink&)>& start) {
    QEventLoop loop;
    size_t running = links.size();
    ProgressDisplay display(links);
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&] { display.Draw(); });
    for (const auto& link : links) {
        QObject::connect(link.get(), &ConsoleDriveLink::Finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        start(*link);
    }
    redraw.start(kRedrawMs);
    if (running > 0)
        loop.exec();
    display.Draw();
}

int PrintDriveResults(const DriveLinks& links) {
    qsizetype width = QStringLiteral("Destination").size();
    for (const auto& link : links)
        width = std::max(width, link->Drive().size());
    const auto row = [&](const QString& drive, const QString& state, const QString& files,
                         const QString& size, const QString& time) {
        Print(QStringLiteral("%1  %2  %3  %4  %5")
                  .arg(drive.leftJustified(width), state.leftJustified(14), files.rightJustified(7),
                       size.rightJustified(9), time));
    };
    row(QStringLiteral("Destination"), QStringLiteral("State"), QStringLiteral("Files"),
        QStringLiteral("Size"), QStringLiteral("Time"));
    bool allComplete = true;
    for (const auto& link : links) {
        allComplete = allComplete && link->State() == dsComplete;
        row(link->Drive(), link->StateWord(), QString::number(link->FileCount()),
            FormatSize(link->UsedBytes()), FormatElapsed(link->JobMs(), false));
    }
    return allComplete ? kSuccess : kFailure;
}

} // namespace talvo::cli
