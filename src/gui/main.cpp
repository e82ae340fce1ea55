// talvocopy: the duplication station's desktop program.
#include "app/ProgramLog.h"
#include "app/StopSignals.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/DesktopAnnouncements.h"
#include "gui/DesktopDialogs.h"
#include "gui/DesktopFileDialogs.h"
#include "gui/DesktopSounds.h"
#include "gui/MainWindow.h"
#include "gui/OrvoHintModule.h"
#include "gui/QtTranslations.h"
#include "gui/SingleInstance.h"
#include "gui/StationApplication.h"
#include "gui/TaskbarProgress.h"
#include "project/TemplateProjects.h"
#include "session/ProgramLifecycle.h"
#include "support/FolderMacros.h"
#include "support/ProgramEvents.h"
#include "support/Translation.h"

#include <QApplication>

using namespace talvo;

namespace {

// Project files open; other arguments are passed over.
void OpenProjectFiles(TProjectList& projects, const QStringList& arguments, bool handedOver) {
    // Arguments that are not project files are skipped silently.
    for (const QString& argument : arguments) {
        if (!TProjectList::IsProjectFile(argument))
            continue;
        if (handedOver)
            LogMessage(QStringLiteral("Project %1 handed over by a second start").arg(argument));
        projects.OpenProjectFromFile(argument);
    }
}

// showNormal also restores a minimized window before it is raised and activated.
void BringToFront(QWidget& window) {
    window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char** argv) {
    StationApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvocopy"));
    QApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    // From here on a stop signal waits in the event loop until the window handles it.
    StopSignals stopSignals;
    // mid(1) drops the program path. When HandOver returns true, this start ends with 0 before any
    // window is built. Otherwise Listen takes the arguments of later starts.
    SingleInstance instance;
    if (instance.HandOver(app.arguments().mid(1)))
        return 0;
    instance.Listen();
    TOrvoHintModule hints;
    const EngineSession engine;
    InstallTemplateProjects(ProgFilesDir() + QStringLiteral("/Template Projects"));
    DesktopDialogs dialogs;
    DesktopFileDialogs fileDialogs;
    DesktopSounds sounds;
    const QtTranslations qtTexts;
    // The busy state only hides the balloon hint, never shows it. Each true must be followed by a
    // false to undo the override cursor.
    QObject::connect(&Events(), &ProgramEvents::BusyChanged, &hints, [&hints](bool busy) {
        if (busy)
            hints.HideBalloonHint();
        busy ? QApplication::setOverrideCursor(Qt::WaitCursor)
             : QApplication::restoreOverrideCursor();
    });
    TProjectList projects;
    TStation station(projects);
    DesktopAnnouncements announcements(station.DriveList());
    // The station needs the project list and the window needs both, and they are destroyed in
    // reverse order.
    MainWindow window(station, projects);
    // The dialogs are parented to the window only once it exists.
    dialogs.SetParentWindow(&window);
    fileDialogs.SetParentWindow(&window);
    // The program's own arguments are opened without the handover log line.
    OpenProjectFiles(projects, app.arguments().mid(1), false);
    QObject::connect(&instance, &SingleInstance::ArgumentsReceived, &window,
                     [&](const QStringList& arguments) {
                         OpenProjectFiles(projects, arguments, true);
                         // The window is raised after the handed-over projects are opened.
                         BringToFront(window);
                     });
    TaskbarProgress taskbar;
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(&station.DriveList(), &TDriveListFrame::ProgressChanged, &window,
                     [&taskbar](int64_t count, int64_t total) { taskbar.Show(count, total); });
    QObject::connect(&stopSignals, &StopSignals::StopRequested, &window,
                     &MainWindow::StopForSignal);
    window.show();
    // The station starts only once the window is shown.
    station.Start({});
    const int result = QApplication::exec();
    return result;
}
