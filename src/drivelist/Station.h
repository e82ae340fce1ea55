#pragma once
// The station without a screen: the drive list over real device events, in one of the
// operating modes, with the open projects. What the main window does for the drive list,
// headless. A drive chosen as master becomes a project of the project list.
#include "app/OperatingMode.h"
#include "drivelist/DriveList.h"
#include "drives/DeviceMonitor.h"

#include <QObject>

namespace talvo {

class TProjectList;

class TStation : public QObject {
    Q_OBJECT
public:
    explicit TStation(TProjectList& projects, QObject* parent = nullptr);
    ~TStation() override;

    TDriveListFrame& DriveList() { return fDriveList; }
    // Fast Copy and Fast Verify need exactly one open project, and Fast Copy the
    // operator's consent; otherwise the station stays in Standard mode after saying why.
    // False then.
    bool SetMode(TOperatingMode mode);
    // Takes the removable volumes mounted now and the given folders, and follows device
    // events from then on.
    bool Start(const QStringList& folders);
    void ForceShutdownAllThreads(int limitMs);

private:
    void VolumesArrived(const QStringList& roots);
    void VolumesRemoved(const QStringList& roots);
    void AttachInStandardMode();
    void MakeMasterProject(const QString& title, const QString& sourceFolder,
                           const QString& volumeLabel);

    TProjectList& fProjects;
    TDriveListFrame fDriveList;
    DeviceMonitor fMonitor;
};

} // namespace talvo
