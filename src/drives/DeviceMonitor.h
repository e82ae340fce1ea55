#pragma once
// Learns when removable volumes are mounted and unmounted. The kernel flags every change
// of the mount table on /proc/self/mountinfo; where udevd runs, its block-device events
// trigger a look at the table too. Each look compares the removable volumes with the
// ones known before and reports the roots that arrived and went. Lives on the thread
// that runs the event loop.
#include "drives/MountTable.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QFile;
class QSocketNotifier;

namespace talvo {

class DeviceMonitor : public QObject {
    Q_OBJECT

public:
    explicit DeviceMonitor(QObject* parent = nullptr);
    ~DeviceMonitor() override;

    // Takes the removable volumes mounted now as known, without reporting them, and
    // watches for changes. False when the mount table cannot be watched.
    bool Start();
    void Stop();
    bool IsRunning() const;
    bool IsWatchingUdev() const;
    // The roots of the removable volumes known since the last look, sorted.
    QStringList VolumeRoots() const;
    // Asked whenever udev announces a removable volume that is not mounted: whether it is
    // mounted through the UDisks2 service (yes unless set).
    void SetMountArrivingVolumes(std::function<bool()> wanted);

public Q_SLOTS:
    // Looks at the mount table now and reports what changed since the last look.
    void Rescan();

Q_SIGNALS:
    // Never with an empty list. Removals of a look are reported before its arrivals.
    void VolumesArrived(const QStringList& roots);
    void VolumesRemoved(const QStringList& roots);

private:
    class UdevBlockEvents;

    bool WatchMountTable();
    void WatchUdev();
    void OnUdevEvents();

    MountTable volumes_;
    std::function<bool()> mountArriving_ = [] { return true; };
    // Where the program's own offline changes stood at the last scan.
    uint64_t offlineChangesSeen_ = 0;
    // Each notifier is declared after the file it watches, so it goes first.
    std::unique_ptr<QFile> mountInfo_;
    std::unique_ptr<QSocketNotifier> mountTableNotifier_;
    std::unique_ptr<UdevBlockEvents> udev_;
    std::unique_ptr<QSocketNotifier> udevNotifier_;
};

} // namespace talvo
