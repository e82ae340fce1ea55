/*
 * Runs a station without a screen. Volume events from the device monitor add and remove drive
 * frames, and the open-project list's signals keep the operating mode in step with what is open.
 * The project list asks the drive list, through a test set here, whether drives work on a project.
 * SetMode chooses between Standard and a fast mode; Fast Copy waits for the operator's answer
 * through AskLater before EnterMode applies it. In Standard mode, drives may be attached to the
 * single open project after Start, after each volume arrival and on each return to Standard.
 */
#include "drivelist/Station.h"

#include "app/ProgramLog.h"
#include "drivelist/CriticalRefusal.h"
#include "drivelist/ProjectList.h"
#include "drives/DeviceEvents.h"
#include "project/TalvoProject.h"
#include "support/MessageDialogs.h"
#include "support/Translation.h"

namespace talvo {

namespace {

// Writes one log line per root, naming the device type as a volume; the flags are always logged as
// 0.
void LogVolumeEvent(const QStringList& roots, const char* what) {
    // DeviceTypeName takes a pointer, so the constant is held in a local whose address can be
    // passed.
    const int volume = kDeviceTypeVolume;
    for (const QString& root : roots)
        LogMessage(QStringLiteral("%1: %2 [flags=0] %3")
                       .arg(root, DeviceTypeName(&volume), QLatin1String(what)));
}

} // namespace

TStation::TStation(TProjectList& projects, StationContext station, QObject* parent)
    : QObject(parent), fStation(station), fProjects(projects) {
    connect(&fMonitor, &DeviceMonitor::VolumesArrived, this, &TStation::VolumesArrived);
    connect(&fMonitor, &DeviceMonitor::VolumesRemoved, this, &TStation::VolumesRemoved);
    connect(&fDriveList, &TDriveListFrame::MasterProjectWanted, this, &TStation::MakeMasterProject);
    // Together with the next two, these keep the mode consistent: a project joining or leaving
    // returns the station to Standard, and one turning critical ends a fast mode.
    connect(&fStation.projects, &OpenProjectList::ProjectAdded, this, &TStation::ProjectOpened);
    connect(&fStation.projects, &OpenProjectList::ProjectAboutToBeRemoved, this,
            &TStation::ProjectClosing);
    connect(&fStation.projects, &OpenProjectList::ProjectChanged, this, &TStation::ProjectChanged);
    // A scan that waited for the project's drives runs once they have stopped.
    connect(&fDriveList, &TDriveListFrame::FramesChanged, &fProjects, &TProjectList::RescanWaiting);
    // The lambda holds this, so it reads the station's own drive list whenever the project list
    // asks.
    fProjects.SetWorkingTest(
        [this](const TTalvoProject* project) { return fDriveList.AnyFramesWorking(project); });
}

TStation::~TStation() = default;

void TStation::MakeMasterProject(const QString& title, const QString& sourceFolder,
                                 const QString& volumeLabel) {
    // The project list keeps ownership; the pointer is only read for the log line.
    const TTalvoProject* project = fProjects.CreateProject(title, sourceFolder, volumeLabel);
    LogMessage(QStringLiteral("Project %1 made from master drive %2")
                   .arg(project->FProjectTitle, sourceFolder));
}

void TStation::ProjectOpened() {
    // Already in Standard, nothing is done. Leaving a fast mode goes through SetMode, whose
    // EnterMode(omStandard) attaches drives again.
    if (fStation.mode.Current() != omStandard)
        SetMode(omStandard);
}

void TStation::ProjectClosing() {
    // Unlike ProjectOpened, this returns to Standard and emits ModeChanged even when the mode was
    // Standard already, and it does not attach drives.
    fStation.mode.ReturnToStandard();
    Q_EMIT ModeChanged(omStandard);
}

// A fast mode armed for a project that a scan has found critical would refuse every
// drive that arrives: it ends at once, and the operator is told why.
void TStation::ProjectChanged(TTalvoProject* project) {
    // Nothing to do in Standard mode, or for a project without a critical error.
    if (fStation.mode.Current() == omStandard || !project->CriticalError)
        return;
    ShowCriticalRefusal(*project);
    SetMode(omStandard);
}

bool TStation::FastModePossible() const {
    // Two open projects, or one with CriticalError set, give false.
    return fStation.projects.size() == 1 && !fStation.projects.first()->CriticalError;
}

bool TStation::SetMode(TOperatingMode mode) {
    // omStandard is always possible. For a fast mode with two projects open, OneProjectNeeded is
    // shown, not the critical refusal. With one critical project, the refusal names that project.
    // Either way EnterMode(omStandard) follows.
    const bool possible = mode == omStandard || FastModePossible();
    if (mode != omStandard && fStation.projects.size() != 1)
        ShowErrorMesg(Msg::OneProjectNeeded, {});
    else if (!possible)
        ShowCriticalRefusal(*fStation.projects.first());
    // A possible Fast Copy does not change the mode yet; the true result only means the question
    // was asked.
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
        // Any answer but Ok enters Standard, as does Ok once FastModePossible no longer holds;
        // ModeChanged reports either outcome.
        EnterMode(answer == mrOk && FastModePossible() ? omFastCopy : omStandard);
    });
}

void TStation::EnterMode(TOperatingMode mode) {
    if (mode == omStandard) {
        fStation.mode.ReturnToStandard();
        AttachInStandardMode();
    } else {
        LogMessage(mode == omFastCopy ? QStringLiteral("Fast Copy Mode selected")
                                      : QStringLiteral("Fast Verify Mode selected"));
        fStation.mode.Set(mode);
        fDriveList.AutoAllDrives(nullptr);
    }
    Q_EMIT ModeChanged(mode);
}

bool TStation::Start(const QStringList& folders) {
    // The setting is loaded inside the callback, so each call sees its current value.
    fMonitor.SetMountArrivingVolumes(
        [this] { return fStation.settings.MountArrivingDrives.load(); });
    // The drive list is set up whatever Start returns, so the folders still become frames when
    // device events cannot be followed.
    const bool watching = fMonitor.Start();
    fDriveList.InitialiseFrames();
    if (!folders.isEmpty())
        fDriveList.AddFrames(folders, kNoProjectRow);
    if (fStation.mode.Current() == omStandard)
        AttachInStandardMode();
    return watching;
}

void TStation::StopAllJobs(int limitMs) {
    // With the monitor stopped first, no new volume event reaches the drive list while its jobs
    // wind down.
    fMonitor.Stop();
    fDriveList.StopAllJobs(limitMs);
}

void TStation::VolumesArrived(const QStringList& roots) {
    LogVolumeEvent(roots, "inserted");
    // Drive types are refreshed before the new roots get frames. On removal the order is reversed:
    // frames go first.
    fDriveList.UpdateAllDriveTypes();
    fDriveList.InitFrames(roots);
    if (fStation.mode.Current() == omStandard)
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
    // With StandardAttach::None, the default, nothing is attached. A critical project is never
    // attached to, as in FastModePossible.
    if (fStandardAttach == StandardAttach::OnlyProject && fStation.projects.size() == 1 &&
        !fStation.projects.first()->CriticalError)
        fDriveList.AttachAllDrives(fStation.projects.first());
}

} // namespace talvo
