// The desktop window under the worst an operator does: starts the window (offscreen) with a
// project and its destinations (sticks or folders), measures how long the idle event loop
// stalls, then copies onto every destination at once and, while they copy, cancels and
// ejects one, presses Refresh and changes the settings. A stall is the largest gap of a
// 5 ms timer: how long the window could not react. Prints the idle stall, the stall under
// load against the 50 ms target and the stall of each step, the copy time and the drives'
// states, and the time from start to the window showing the project.
// Usage: talvo_window_bench PROJECT DESTINATION...
// Only volumes mounted in the first destination's parent folder get panels, so volumes that
// other programs mounted on this machine are never touched.
#include "drivelist/DriveListFrame.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/DesktopDialogs.h"
#include "gui/DriveListView.h"
#include "gui/MainWindow.h"
#include "gui/MessageDialog.h"
#include "gui/StationApplication.h"
#include "project/TalvoProject.h"
#include "session/ProgramLifecycle.h"
#include "session/SettingsForm.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

using namespace talvo;

namespace {

constexpr int kTickMs = 5;
constexpr int kIdleMs = 2000;
// How long the drives copy on after each step before the next one: the stall a step leaves
// behind (panels redrawn, rechecks started) belongs to it.
constexpr int kSettleMs = 500;
// A step that is not done by then is left behind, and the run goes on.
constexpr int kStepLimitMs = 30000;

// How long the event-loop thread has run, and has waited for a core while it could have
// run, in microseconds. Of a stall, the time run is the loop's own work, the time queued is
// the machine's load (two cores, eight workers and their file system drivers), and the rest
// the thread slept: in a blocking call, beyond the timer's own interval.
struct ThreadTimes {
    qint64 runUs = 0;
    qint64 queuedUs = 0;
};

ThreadTimes ReadThreadTimes() {
    unsigned long long run = 0;
    unsigned long long queued = 0;
    if (std::FILE* file = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(file, "%llu %llu", &run, &queued) != 2)
            run = queued = 0;
        std::fclose(file);
    }
    return {qint64(run / 1000), qint64(queued / 1000)};
}

// The largest gap between the ticks of a fast timer, for each phase of the run: a gap
// counts for the phase in which it ended, so an action that blocks the loop counts for
// the phase it began.
class StallMeter : public QObject {
public:
    struct Phase {
        QString name;
        qint64 longestMs = 0;
        qint64 runMs = 0;    // of the longest stall
        qint64 queuedMs = 0; // of the longest stall
        qint64 callMs = 0;   // of the action itself, which blocks the loop throughout
        int drivesAtWork = 0;
    };

    StallMeter() {
        connect(&fTimer, &QTimer::timeout, this, [this] {
            const qint64 gap = fSinceTick.restart();
            const ThreadTimes now = ReadThreadTimes();
            const ThreadTimes before = std::exchange(fTimesAtTick, now);
            if (!fPhases.empty() && gap > fPhases.back().longestMs) {
                fPhases.back().longestMs = gap;
                fPhases.back().runMs = (now.runUs - before.runUs) / 1000;
                fPhases.back().queuedMs = (now.queuedUs - before.queuedUs) / 1000;
            }
        });
        fSinceTick.start();
        fTimer.start(kTickMs);
    }
    Phase& Begin(const QString& name) { return fPhases.emplace_back(Phase{name}); }
    const std::vector<Phase>& Phases() const { return fPhases; }

private:
    QTimer fTimer;
    QElapsedTimer fSinceTick;
    ThreadTimes fTimesAtTick = ReadThreadTimes();
    std::vector<Phase> fPhases;
};

// The same timer on a thread that does nothing else: what the machine's load alone costs a
// thread that must run every 5 ms, to read the window's stalls against.
class BareTicker : public QThread {
public:
    ~BareTicker() override { Stop(); }
    void Stop() {
        quit();
        wait();
    }
    qint64 LongestMs() const { return fLongest; }

protected:
    void run() override {
        QTimer timer;
        QElapsedTimer sinceTick;
        QObject::connect(&timer, &QTimer::timeout,
                         [&] { fLongest = std::max(fLongest.load(), sinceTick.restart()); });
        sinceTick.start();
        timer.start(kTickMs);
        exec();
    }

private:
    std::atomic<qint64> fLongest = 0;
};

// Closes every message box the program opens, and keeps its text: in an unattended run a
// message is a finding, not a question.
class MessageWatcher : public QObject {
public:
    MessageWatcher() {
        connect(&fTimer, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<MessageDialog*>(window);
                if (box && box->isVisible()) {
                    fTexts << box->Text().simplified();
                    box->reject();
                }
            }
        });
        fTimer.start(50);
    }
    const QStringList& Texts() const { return fTexts; }

private:
    QTimer fTimer;
    QStringList fTexts;
};

void RunUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}

void RunFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    RunUntil([&] { return waited.elapsed() >= ms; });
}

void RunUntilDone(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    RunUntil([&] { return done() || waited.elapsed() >= kStepLimitMs; });
}

int DrivesAtWork(const TDriveListFrame& drives) {
    const std::vector<TDriveFrame*> frames = drives.Frames();
    return int(std::count_if(frames.begin(), frames.end(),
                             [](TDriveFrame* frame) { return frame->HasWorker(); }));
}

// The panel menu's Eject Drive, or Close Folder for a folder.
void EjectDrive(TDriveFrame& frame) {
    if (frame.DriveIsFolder())
        frame.CloseDrive();
    else
        frame.EjectDrive();
}

// What the settings window's OK does (MainWindow::ChangeSettings) with a changed hash
// method, without the modal window: the engine applies the settings, the open projects and
// the panels follow.
void ChangeSettings(MainWindow& window, TProjectList& projects) {
    SettingsForm form = ReadSettingsForm();
    form.hashMethod = form.hashMethod == 3 ? 1 : 3;
    ApplySettingsForm(form);
    projects.UpdateSourceLists();
    window.DriveList().UpdateLanguage();
}

struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done = [] { return true; };
};

// Each step runs while the other drives copy; once it is done, what it left behind (panels
// redrawn, rechecks started) settles before the next one.
void RunSteps(StallMeter& meter, const TDriveListFrame& drives, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        StallMeter::Phase& phase = meter.Begin(QString::fromLatin1(step.name));
        QElapsedTimer call;
        call.start();
        step.act();
        phase.callMs = call.elapsed();
        phase.drivesAtWork = DrivesAtWork(drives);
        RunUntilDone(step.done);
        RunFor(kSettleMs);
    }
    meter.Begin(QStringLiteral("rest of the copy")).drivesAtWork = DrivesAtWork(drives);
    RunUntil([&] { return !drives.AnyFramesWorking(); });
}

// The first phase is the idle window; the others are the load.
void PrintStalls(const StallMeter& meter) {
    const std::vector<StallMeter::Phase>& phases = meter.Phases();
    const auto load =
        std::max_element(phases.begin() + 1, phases.end(),
                         [](const auto& a, const auto& b) { return a.longestMs < b.longestMs; });
    std::printf("idle window with its drives: longest event-loop stall %lld ms\n",
                phases.front().longestMs);
    std::printf("under load: longest event-loop stall %lld ms (target < 50), in step %s\n",
                load->longestMs, qPrintable(load->name));
    for (auto phase = phases.begin() + 1; phase != phases.end(); ++phase)
        std::printf("  %-17s longest stall %4lld ms (%lld ms running, %lld ms waiting for a "
                    "core), its call %lld ms, %d drives at work\n",
                    qPrintable(phase->name + u':'), phase->longestMs, phase->runMs, phase->queuedMs,
                    phase->callMs, phase->drivesAtWork);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer sinceStart;
    sinceStart.start();
    StationApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "Usage: talvo_window_bench PROJECT DESTINATION...\n");
        return 2;
    }
    const QStringList destinations = arguments.mid(1);
    const EngineSession engine;
    DesktopDialogs dialogs;
    MessageWatcher messages;
    TProjectList projects;
    TStation station(projects);
    MainWindow window(station, projects);
    dialogs.SetParentWindow(&window);
    TTalvoProject* project = projects.OpenProjectFromFile(arguments[0]);
    window.show();
    QCoreApplication::processEvents();
    const qint64 shownMs = sinceStart.elapsed();

    TDriveListFrame& drives = station.DriveList();
    drives.SetVolumeFolder(QFileInfo(StripTrailingDelimiter(destinations[0])).path());
    station.Start(destinations);
    RunUntil([&] { return !drives.AnyFramesWorking(); });
    drives.AttachAllDrives(project);
    RunUntil([&] { return !drives.AnyFramesWorking(); });

    StallMeter meter;
    meter.Begin(QStringLiteral("idle"));
    RunFor(kIdleMs);
    const std::vector<TDriveFrame*> frames = drives.Frames();
    QAction* refresh = window.findChild<QAction*>(QStringLiteral("RefreshAction"));
    if (frames.size() != size_t(destinations.size()) || !refresh) {
        std::fprintf(stderr, "%zu panels for %lld destinations, Refresh %s\n", frames.size(),
                     static_cast<long long>(destinations.size()), refresh ? "found" : "missing");
        return 1;
    }
    TDriveFrame& leaving = *frames.back();
    const QString leavingDrive = leaving.Drive();
    BareTicker bare;
    bare.start();
    QElapsedTimer copying;
    copying.start();
    RunSteps(meter, drives,
             {{"copy start",
               [&] {
                   for (TDriveFrame* frame : frames)
                       frame->StartCopy(DeleteAnswer::Delete);
               }},
              // A panel at work offers no Eject: the operator cancels it first.
              {"cancel one", [&] { leaving.StopCopy(); },
               [&] { return !leaving.HasWorker() && !leaving.Executing(); }},
              {"eject it", [&] { EjectDrive(leaving); },
               [&] { return !drives.FindFrame(leavingDrive); }},
              {"refresh", [&] { refresh->trigger(); }},
              {"settings", [&] { ChangeSettings(window, projects); }}});
    const qint64 copyMs = copying.elapsed();
    bare.Stop();

    std::printf("window with the project shown %lld ms after start\n", shownMs);
    std::printf("copy onto %lld destinations (one cancelled, then ejected or closed) %lld ms: %s\n",
                static_cast<long long>(destinations.size()), copyMs,
                qPrintable(drives.DriveStateSummary(false)));
    PrintStalls(meter);
    std::printf("a bare 5 ms timer on a thread of its own under the same load: longest gap "
                "%lld ms\n",
                bare.LongestMs());
    if (drives.FindFrame(leavingDrive))
        std::printf("FAULT: %s still listed after its eject or close\n", qPrintable(leavingDrive));
    for (const QString& text : messages.Texts())
        std::printf("FAULT: message shown: %s\n", qPrintable(text));
    return 0;
}
