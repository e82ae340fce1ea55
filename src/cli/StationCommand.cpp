/*
 * Runs the station command: it parses its options, loads each project argument and registers it in
 * OpenProjects, then runs a TStation without a screen inside the Qt event loop until a stop signal
 * or a rejected mode quits it. The mode is set before the station starts. The ModeChanged handler
 * then either starts the station with the destination folders or records failure and quits. After
 * the loop, every job is stopped and waited for while events are still processed. Only after the
 * station and its project list are destroyed are the open projects cleared and log printing
 * disconnected.
 */
#include "app/ProgramLog.h"
#include "app/StopSignals.h"
#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "project/OpenProjects.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>
#include <vector>

namespace talvo::cli {

namespace {

// Passed to StopAllJobs as its limit in milliseconds (20 s) when the station shuts down.
constexpr int kShutdownLimitMs = 20000;

// Maps the --mode text to an operating mode; any other text gives an empty optional, which
// RunStation turns into a usage error.
std::optional<TOperatingMode> ModeNamed(const QString& name) {
    return ValueNamed<TOperatingMode>(
        name, {{"standard", omStandard}, {"fast-copy", omFastCopy}, {"fast-verify", omFastVerify}});
}

// Outside the event loop: the panels take their workers' last reports and write their
// device logs meanwhile, and ended workers are freed.
void StopAllJobsAndWait(TStation& station) {
    // The handler captures this local by reference; it stays false until the drive list reports
    // that every job has stopped.
    bool stopped = false;
    QObject::connect(&station.DriveList(), &TDriveListFrame::AllJobsStopped, &station,
                     [&stopped] { stopped = true; });
    station.StopAllJobs(kShutdownLimitMs);
    // Waits for events rather than spinning; the loop ends only once AllJobsStopped has been
    // emitted and its handler has run.
    while (!stopped)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Finished workers free themselves through deleteLater, and deferred deletions are not run by
    // processEvents alone, so they are delivered here before the station is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int RunStation(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs the station without a screen until SIGINT or SIGTERM: every removable drive\n"
        "mounted now or later gets a panel, as do the folders given. One that arrives\n"
        "unmounted is mounted through UDisks2 (unless the setting MountArrivingDrives is 0;\n"
        "root without UDisks2 mounts nothing). In fast-copy mode each drive is copied and\n"
        "verified with the one project; in fast-verify mode verified; in standard mode\n"
        "verified against the project when exactly one is open (--standard-attach none\n"
        "leaves every drive without a project instead, as the desktop program does). A\n"
        "project with a critical error is refused (exit 3). Prints each program-log line as\n"
        "it is written. Fast Copy asks first whether drives may be deleted and formatted as\n"
        "they arrive: --yes answers.");
    parser.addPositionalArgument("PROJECT", "Project files to open.", "[PROJECT...]");
    const QCommandLineOption mode("mode", "standard, fast-copy or fast-verify.", "mode",
                                  "standard");
    const QCommandLineOption folder("folder", "A destination folder (repeatable).", "DIR");
    const QCommandLineOption volumes("volumes-below",
                                     "Take only removable volumes mounted below DIR.", "DIR");
    const QCommandLineOption standardAttach(
        "standard-attach",
        "What standard mode attaches to a drive without a project: only-project (the one "
        "open project, which the drive is then verified against) or none.",
        "what", "only-project");
    parser.addOptions({mode, folder, volumes, standardAttach});
    // Any number of PROJECT arguments is accepted (0 to INT_MAX); a filled result means parsing
    // already ended, as for --help or a bad option, and is returned as the exit code.
    if (const auto done = ParseArguments(parser, arguments, 0, INT_MAX))
        return *done;
    const std::optional<TOperatingMode> operatingMode = ModeNamed(parser.value(mode));
    if (!operatingMode)
        return Fail(kUsageError, QStringLiteral("unknown mode %1").arg(parser.value(mode)));
    const std::optional<StandardAttach> attach = ValueNamed<StandardAttach>(
        parser.value(standardAttach),
        {{"only-project", StandardAttach::OnlyProject}, {"none", StandardAttach::None}});
    if (!attach)
        return Fail(kUsageError, QStringLiteral("unknown value %1 of --standard-attach")
                                     .arg(parser.value(standardAttach)));
    // The unique_ptrs keep each loaded project alive until RunStation returns, which is after
    // OpenProjects is cleared of the raw pointers added below.
    std::vector<std::unique_ptr<TTalvoProject>> projects;
    for (const QString& path : parser.positionalArguments()) {
        projects.push_back(LoadProjectArgument(path));
        // A null pointer means the file could not be loaded, and the command ends with a usage
        // error.
        if (!projects.back())
            return kUsageError;
        // A nonzero result (exit 3 in the help text) refuses the whole command.
        if (const int refused = RefuseCriticalProject(*projects.back(), path))
            return refused;
        OpenProjects().Add(projects.back().get());
    }
    const QMetaObject::Connection printing = PrintProgramLogLines();
    // Lives for the whole command, so SIGINT or SIGTERM at any point of the run quits the event
    // loop started below.
    const StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::StopRequested, [] { QCoreApplication::quit(); });
    int result = kSuccess;
    {
        // The inner scope destroys the station and this list before OpenProjects is cleared and
        // log printing stops.
        TProjectList madeProjects;
        TStation station(madeProjects);
        station.SetStandardAttach(*attach);
        station.DriveList().SetVolumeFolder(parser.value(volumes));
        // The mode first: drives mounted already are then taken as they would be on arrival.
        QObject::connect(
            &station, &TStation::ModeChanged, &station,
            [&](TOperatingMode chosen) {
                // With a single-shot connection this runs for the first ModeChanged only. For
                // example, --mode fast-copy must come back as omFastCopy to start the station with
                // every --folder value; any other chosen mode sets exit 1 and quits.
                if (chosen == *operatingMode) {
                    station.Start(parser.values(folder));
                } else {
                    result = kFailure;
                    QCoreApplication::quit();
                }
            },
            Qt::SingleShotConnection);
        // If SetMode refuses the mode, the loop is skipped and the result is failure; the jobs are
        // stopped below in either case.
        if (station.SetMode(*operatingMode))
            QCoreApplication::exec();
        else
            result = kFailure;
        LogMessage(QStringLiteral("Station stopping"));
        StopAllJobsAndWait(station);
    }
    OpenProjects().Clear();
    QObject::disconnect(printing);
    return result;
}

} // namespace talvo::cli
