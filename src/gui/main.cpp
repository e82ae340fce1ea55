// talvocopy: the duplication station's desktop program.
#include "app/ProgramLifecycle.h"
#include "drivelist/ProjectList.h"
#include "drivelist/Station.h"
#include "gui/DesktopDialogs.h"
#include "gui/MainWindow.h"
#include "support/Translation.h"

#include <QApplication>

using namespace talvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvocopy"));
    QApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    const EngineSession engine;
    DesktopDialogs dialogs;
    TProjectList projects;
    TStation station;
    MainWindow window(station, projects);
    dialogs.SetParentWindow(&window);
    SetLanguageListener([&window] { window.UpdateLanguage(); });
    for (const QString& argument : app.arguments().mid(1))
        if (TProjectList::IsProjectFile(argument))
            projects.OpenProjectFromFile(argument);
    window.show();
    station.Start({});
    const int result = QApplication::exec();
    SetLanguageListener(nullptr);
    return result;
}
