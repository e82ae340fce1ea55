// talvocopy: the duplication station's desktop program.
#include "app/ProgramLifecycle.h"
#include "drivelist/Station.h"
#include "gui/DesktopDialogs.h"
#include "gui/MainWindow.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/Translation.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>
#include <vector>

using namespace talvo;

namespace {

// Project files named on the command line are opened; anything else is passed over.
std::vector<std::unique_ptr<TTalvoProject>> OpenProjectFiles(const QStringList& arguments) {
    std::vector<std::unique_ptr<TTalvoProject>> projects;
    for (const QString& argument : arguments) {
        const QFileInfo file(argument);
        const QString suffix = file.suffix().toLower();
        if (!file.isFile() ||
            (suffix != QLatin1String("talvo") && suffix != QLatin1String("plvcopy")))
            continue;
        projects.push_back(std::make_unique<TTalvoProject>(QString()));
        projects.back()->LoadFromFile(file.absoluteFilePath());
        OpenProjects().Add(projects.back().get());
    }
    return projects;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talvocopy"));
    QApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
    const EngineSession engine;
    DesktopDialogs dialogs;
    const auto projects = OpenProjectFiles(app.arguments().mid(1));
    int result = 0;
    {
        TStation station;
        MainWindow window(station);
        dialogs.SetParentWindow(&window);
        SetLanguageListener([&window] { window.UpdateLanguage(); });
        window.show();
        station.Start({});
        result = QApplication::exec();
        SetLanguageListener(nullptr);
    }
    OpenProjects().Clear();
    return result;
}
