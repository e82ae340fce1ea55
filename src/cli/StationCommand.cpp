#include "app/ProgramLog.h"
#include "cli/Commands.h"
#include "cli/ProjectInput.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "players/CheckRules.h"
#include "project/OpenProjects.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <vector>

namespace talvo::cli {

namespace {

constexpr int kShutdownLimitMs = 20000;

int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop; the handler only writes to a pipe, which the
// loop watches.
void QuitOnStopSignals(QSocketNotifier*& notifier) {
    if (pipe(g_signalPipe) != 0)
        return;
    notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::optional<TOperatingMode> ModeNamed(const QString& name) {
    return ValueNamed<TOperatingMode>(
        name, {{"standard", omStandard}, {"fast-copy", omFastCopy}, {"fast-verify", omFastVerify}});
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
        "verified against the project when exactly one is open. Prints each program-log\n"
        "line as it is written. Fast Copy asks first whether drives may be deleted and\n"
        "formatted as they arrive: --yes answers.");
    parser.addPositionalArgument("PROJECT", "Project files to open.", "[PROJECT...]");
    const QCommandLineOption mode("mode", "standard, fast-copy or fast-verify.", "mode",
                                  "standard");
    const QCommandLineOption folder("folder", "A destination folder (repeatable).", "DIR");
    const QCommandLineOption volumes("volumes-below",
                                     "Take only removable volumes mounted below DIR.", "DIR");
    parser.addOptions({mode, folder, volumes});
    if (const auto done = ParseArguments(parser, arguments, 0, INT_MAX))
        return *done;
    const std::optional<TOperatingMode> operatingMode = ModeNamed(parser.value(mode));
    if (!operatingMode)
        return Fail(kUsageError, QStringLiteral("unknown mode %1").arg(parser.value(mode)));
    std::vector<std::unique_ptr<TTalvoProject>> projects;
    for (const QString& path : parser.positionalArguments()) {
        projects.push_back(LoadProjectArgument(path));
        if (!projects.back())
            return kUsageError;
        RuleStatusReport(*projects.back(), !projects.back()->FFileSpecList.empty(), false);
        OpenProjects().Add(projects.back().get());
    }
    SetProgramLogListener([](const QString& line) { Print(line); });
    QSocketNotifier* stopSignals = nullptr;
    QuitOnStopSignals(stopSignals);
    int result = kSuccess;
    {
        TProjectList madeProjects;
        TStation station(madeProjects);
        station.DriveList().SetVolumeFolder(parser.value(volumes));
        // The mode first: drives mounted already are then taken as they would be on arrival.
        if (!station.SetMode(*operatingMode)) {
            result = kFailure;
        } else {
            station.Start(parser.values(folder));
            QCoreApplication::exec();
        }
        LogMessage(QStringLiteral("Station stopping"));
        station.ForceShutdownAllThreads(kShutdownLimitMs);
    }
    delete stopSignals;
    OpenProjects().Clear();
    SetProgramLogListener(nullptr);
    return result;
}

} // namespace talvo::cli
