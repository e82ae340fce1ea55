// The project editor on a large project: opens the editor (offscreen) and times one update
// (a click on an option: the working copy is stored, then scanned, laid out and checked
// again off the event loop, until its results show) against the 0.5 s target, beside
// `find` listing the same tree with sizes and times, and how long the click held the window.
// Usage: talvo_editor_bench PROJECT SOURCE_FOLDER
#include "gui/DesktopDialogs.h"
#include "gui/ProjectForm.h"
#include "gui/StationApplication.h"
#include "project/TalvoProject.h"
#include "session/EditingSession.h"
#include "session/ProgramLifecycle.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace talvo;

namespace {

constexpr int kRuns = 5;

qint64 FindMs(const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"),
               {folder, QStringLiteral("-printf"), QStringLiteral("%s %T@ %p\\n")});
    find.waitForFinished(-1);
    return timer.elapsed();
}

void WaitForScan(const EditingSession& session) {
    QEventLoop loop;
    QObject::connect(&session, &EditingSession::Scanned, &loop, &QEventLoop::quit);
    if (!session.IsScanned())
        loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    StationApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "Usage: talvo_editor_bench PROJECT SOURCE_FOLDER\n");
        return 2;
    }
    const EngineSession engine;
    DesktopDialogs dialogs;
    TTalvoProject project{QString()};
    project.LoadFromFile(arguments[0]);
    TProjectForm editor;
    editor.SetProject(&project);
    auto* emptyFolders = editor.findChild<QCheckBox*>(QStringLiteral("IncludeEmptyDirsBox"));
    WaitForScan(editor.Session());
    qint64 best = -1;
    qint64 bestFind = -1;
    qint64 longestHold = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        emptyFolders->click();
        longestHold = std::max(longestHold, timer.elapsed());
        WaitForScan(editor.Session());
        const qint64 cycle = timer.elapsed();
        best = best < 0 ? cycle : std::min(best, cycle);
        const qint64 found = FindMs(arguments[1]);
        bestFind = bestFind < 0 ? found : std::min(bestFind, found);
    }
    std::printf("entries in the working copy: %lld\n",
                static_cast<long long>(editor.Session().WorkingCopy().TargetFileCount()));
    std::printf("one update, best of %d: %lld ms (target under 500 ms)\n", kRuns,
                static_cast<long long>(best));
    std::printf("the click held the window at most %lld ms\n", static_cast<long long>(longestHold));
    std::printf("find with sizes and times: %lld ms; ratio %.1f\n",
                static_cast<long long>(bestFind), bestFind > 0 ? double(best) / bestFind : 0.0);
    return best < 500 ? 0 : 1;
}
