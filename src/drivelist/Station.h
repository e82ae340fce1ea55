#pragma once
// The station without a screen: the drive list over real device events, in one of the
// operating modes, with the open projects. What the main window does for the drive list,
// headless. A drive chosen as master becomes a project of the project list.
#include "drivelist/DriveListFrame.h"
#include "drivelist/StationContext.h"
#include "drives/DeviceMonitor.h"

#include <QObject>

namespace talvo {

class TProjectList;
class TTalvoProject;

// What Standard mode does with a drive that has no project: the desktop program leaves
// attaching to the operator; a station without a screen may verify every drive against
// its one open project.
enum class StandardAttach { None, OnlyProject };

class TStation : public QObject {
    Q_OBJECT
public:
    explicit TStation(TProjectList& projects, StationContext station = {},
                      QObject* parent = nullptr);
    ~TStation() override;

    TDriveListFrame& DriveList() { return fDriveList; }
    void SetStandardAttach(StandardAttach attach) { fStandardAttach = attach; }
    // Fast Copy and Fast Verify need exactly one open project, which has no critical
    // error; otherwise the station returns to Standard mode after saying why, and the
    // result is false. Fast Copy also needs the operator's consent: the station asks and
    // goes on, and ModeChanged tells what the answer chose.
    bool SetMode(TOperatingMode mode);
    // Takes the removable volumes mounted now and the given folders, and follows device
    // events from then on.
    bool Start(const QStringList& folders);
    // Devices are no longer followed; the drive list's AllJobsStopped tells the end.
    void StopAllJobs(int limitMs);

Q_SIGNALS:
    // The mode in force now: the one chosen, or Standard when it was refused or declined.
    void ModeChanged(TOperatingMode mode);

private:
    bool FastModePossible() const;
    void AskForFastCopy();
    void EnterMode(TOperatingMode mode);
    void VolumesArrived(const QStringList& roots);
    void VolumesRemoved(const QStringList& roots);
    void AttachInStandardMode();
    // Nothing a fast mode was armed for may act on a project that arrives or leaves.
    void ProjectOpened();
    void ProjectClosing();
    void ProjectChanged(TTalvoProject* project);
    void MakeMasterProject(const QString& title, const QString& sourceFolder,
                           const QString& volumeLabel);

    StationContext fStation;
    TProjectList& fProjects;
    TDriveListFrame fDriveList{fStation};
    DeviceMonitor fMonitor;
    StandardAttach fStandardAttach = StandardAttach::None;
};

} // namespace talvo
