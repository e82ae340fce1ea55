// The desktop window while drives copy: starts the window (offscreen) with a project, adds
// destination folders, copies onto them all at once and measures the longest time the
// event loop did not run (a 5 ms timer's largest gap). Prints that stall against the 50 ms
// target, and the time from start to the window showing the project.
// Usage: talvo_window_bench PROJECT FOLDER...
#include "app/ProgramLifecycle.h"
#include "drivelist/DriveList.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/DesktopDialogs.h"
#include "gui/MainWindow.h"
#include "gui/StationApplication.h"
#include "project/TalvoProject.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

using namespace talvo;

namespace {

constexpr int kTickMs = 5;

// The largest gap between the ticks of a fast timer: how long the window could not react.
class StallMeter : public QObject {
public:
    StallMeter() {
        connect(&fTimer, &QTimer::timeout, this,
                [this] { fLongest = std::max(fLongest, fSinceTick.restart()); });
        fSinceTick.start();
        fTimer.start(kTickMs);
    }
    qint64 LongestMs() const { return fLongest; }

private:
    QTimer fTimer;
    QElapsedTimer fSinceTick;
    qint64 fLongest = 0;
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer sinceStart;
    sinceStart.start();
    StationApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "Usage: talvo_window_bench PROJECT FOLDER...\n");
        return 2;
    }
    const EngineSession engine;
    DesktopDialogs dialogs;
    TProjectList projects;
    TStation station(projects);
    MainWindow window(station, projects);
    TTalvoProject* project = projects.OpenProjectFromFile(arguments[0]);
    window.show();
    QCoreApplication::processEvents();
    const qint64 shownMs = sinceStart.elapsed();

    TDriveListFrame& drives = station.DriveList();
    drives.AddFrames(arguments.mid(1), 1);
    RunUntil([&] { return !drives.AnyFramesWorking(); });
    drives.AttachAllDrives(project);
    RunUntil([&] { return !drives.AnyFramesWorking(); });
    QElapsedTimer copying;
    copying.start();
    StallMeter meter;
    for (TDriveFrame* frame : drives.Frames())
        frame->StartCopy(DeleteAnswer::Delete);
    RunUntil([&] { return !drives.AnyFramesWorking(); });
    std::printf("window with the project shown %lld ms after start\n", shownMs);
    std::printf("copy onto %lld destinations %lld ms: %s; longest event-loop stall %lld ms "
                "(target < 50)\n",
                static_cast<long long>(arguments.size() - 1), copying.elapsed(),
                qPrintable(drives.DriveStateSummary(false)), meter.LongestMs());
    return 0;
}
