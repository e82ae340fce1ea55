#include "drivelist/Station.h"

#include "app/ProgramLog.h"
#include "app/ProgramSettings.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/ProjectList.h"
#include "drives/DeviceEvents.h"
#include "project/OpenProjects.h"
#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/Translation.h"

namespace talvo {

namespace {

void LogVolumeEvent(const QStringList& roots, const char* what) {
    const int volume = kDeviceTypeVolume;
    for (const QString& root : roots)
        LogMessage(QStringLiteral("%1: %2 [flags=0] %3")
                       .arg(root, DeviceTypeName(&volume), QLatin1String(what)));
}

} // namespace

TStation::TStation(TProjectList& projects, QObject* parent) : QObject(parent), fProjects(projects) {
    connect(&fMonitor, &DeviceMonitor::VolumesArrived, this, &TStation::VolumesArrived);
    connect(&fMonitor, &DeviceMonitor::VolumesRemoved, this, &TStation::VolumesRemoved);
    connect(&fDriveList, &TDriveListFrame::MasterProjectWanted, this, &TStation::MakeMasterProject);
    connect(&fProjects, &TProjectList::ProjectOpened, this, &TStation::ProjectOpened);
    connect(&fProjects, &TProjectList::ProjectClosing, this, &TStation::ProjectClosing);
    connect(&OpenProjects(), &OpenProjectList::ProjectChanged, this, &TStation::ProjectChanged);
    // A scan that waited for the project's drives runs once they have stopped.
    connect(&fDriveList, &TDriveListFrame::FramesChanged, &fProjects, &TProjectList::RescanWaiting);
    fProjects.SetWorkingTest(
        [this](const TTalvoProject* project) { return fDriveList.AnyFramesWorking(project); });
}

TStation::~TStation() = default;

void TStation::MakeMasterProject(const QString& title, const QString& sourceFolder,
                                 const QString& volumeLabel) {
    const TTalvoProject* project = fProjects.CreateProject(title, sourceFolder, volumeLabel);
    LogMessage(QStringLiteral("Project %1 made from master drive %2")
                   .arg(project->FProjectTitle, sourceFolder));
}

void TStation::ProjectOpened() {
    if (OperatingMode() != omStandard)
        SetMode(omStandard);
}

void TStation::ProjectClosing() {
    SetStandardMode();
    Q_EMIT ModeChanged(omStandard);
}

// A fast mode armed for a project that a scan has found critical would refuse every
// drive that arrives: it ends at once, and the operator is told why.
void TStation::ProjectChanged(TTalvoProject* project) {
    if (OperatingMode() == omStandard || !project->CriticalError)
        return;
    ShowCriticalRefusal(*project);
    SetMode(omStandard);
}

bool TStation::FastModePossible() const {
    return OpenProjects().size() == 1 && !OpenProjects().first()->CriticalError;
}

bool TStation::SetMode(TOperatingMode mode) {
    const bool possible = mode == omStandard || FastModePossible();
    if (mode != omStandard && OpenProjects().size() != 1)
        ShowErrorMesg(Msg::OneProjectNeeded, {});
    else if (!possible)
        ShowCriticalRefusal(*OpenProjects().first());
    if (mode == omStandard || !possible)
        EnterMode(omStandard);
    else if (mode == omFastVerify)
        EnterMode(omFastVerify);
    else
        AskForFastCopy();
    return possible;
}

// Fast Copy may delete and format whatever drive arrives: the operator agrees first. What
// is open may have changed by the time the answer comes.
void TStation::AskForFastCopy() {
    const Question question{MesgFormat(Msg::FastCopyQuestion, {}), dkOkCancel, {}};
    AskLater(this, question, [this](ModalResult answer) {
        EnterMode(answer == mrOk && FastModePossible() ? omFastCopy : omStandard);
    });
}

void TStation::EnterMode(TOperatingMode mode) {
    if (mode == omStandard) {
        SetStandardMode();
        AttachInStandardMode();
    } else {
        LogMessage(mode == omFastCopy ? QStringLiteral("Fast Copy Mode selected")
                                      : QStringLiteral("Fast Verify Mode selected"));
        SetOperatingMode(mode);
        fDriveList.AutoAllDrives(nullptr);
    }
    Q_EMIT ModeChanged(mode);
}

bool TStation::Start(const QStringList& folders) {
    fMonitor.SetMountArrivingVolumes([] { return Settings().MountArrivingDrives.load(); });
    const bool watching = fMonitor.Start();
    fDriveList.InitialiseFrames();
    if (!folders.isEmpty())
        fDriveList.AddFrames(folders, kNoProjectRow);
    if (OperatingMode() == omStandard)
        AttachInStandardMode();
    return watching;
}

void TStation::StopAllJobs(int limitMs) {
    fMonitor.Stop();
    fDriveList.StopAllJobs(limitMs);
}

void TStation::VolumesArrived(const QStringList& roots) {
    LogVolumeEvent(roots, "inserted");
    fDriveList.UpdateAllDriveTypes();
    fDriveList.InitFrames(roots);
    if (OperatingMode() == omStandard)
        AttachInStandardMode();
}

void TStation::VolumesRemoved(const QStringList& roots) {
    LogVolumeEvent(roots, "removed");
    fDriveList.RemoveFrames(roots);
    fDriveList.UpdateAllDriveTypes();
}

// With one project open, a drive that has none is verified against it, where the station
// is set so.
void TStation::AttachInStandardMode() {
    if (fStandardAttach == StandardAttach::OnlyProject && OpenProjects().size() == 1 &&
        !OpenProjects().first()->CriticalError)
        fDriveList.AttachAllDrives(OpenProjects().first());
}

} // namespace talvo
