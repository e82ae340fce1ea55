#pragma once
// The station without a screen: the drive list over real device events, in one of the
// operating modes, with the open projects. What the main window does for the drive list,
// headless.
#include "app/OperatingMode.h"
#include "drivelist/DriveList.h"
#include "drives/DeviceMonitor.h"

#include <QObject>
#include <memory>
#include <vector>

namespace talvo {

class TStation : public QObject {
    Q_OBJECT
public:
    explicit TStation(QObject* parent = nullptr);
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

    // Projects made from master drives, kept open while the station runs; they outlive
    // the panels that may hold them.
    std::vector<std::unique_ptr<TTalvoProject>> fMadeProjects;
    TDriveListFrame fDriveList;
    DeviceMonitor fMonitor;
};

} // namespace talvo
