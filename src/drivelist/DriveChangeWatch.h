#pragma once
// A drive changed by hand after a job (a file manager's delete) must be verified again.
// Some time after a job has ended the drive's folders are watched; a burst of changes
// makes one ChangesSettled, after it. Changes during a job that only reads are kept for
// its end; a job that writes stops the watch.
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace talvo {

class DriveChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit DriveChangeWatch(QObject* parent = nullptr);
    ~DriveChangeWatch() override;

    // How long after a job's end the watch starts.
    void SetStartDelay(int milliseconds) { fStartDelay.setInterval(milliseconds); }
    bool IsWatching() const { return fWatcher != nullptr; }

    void JobStarted(bool writes);
    void JobEnded();
    // Gathers the folder's tree off the event loop, then watches it; a Stop meanwhile
    // drops the gathered tree.
    void Watch(const QString& folder);
    // Forgets a start that is due.
    void CancelStart() { fStartDelay.stop(); }
    // The same, and the watch ends.
    void Stop();

Q_SIGNALS:
    // The delay after a job is over: the owner calls Watch if the drive is still there.
    void StartDue();
    // The first change of a burst.
    void ChangeNoticed();
    void ChangesSettled();
    void Unreachable();

private:
    void StopWatching();
    void WatchFolders(const QStringList& folders);
    void Changed();

    QTimer fStartDelay;
    QTimer fSettle;
    // A child let go with deleteLater, since the change it reports may be what stops it.
    QFileSystemWatcher* fWatcher = nullptr;
    // Counts the stops, so that a tree gathered before one is dropped.
    int fStops = 0;
    bool fJobRunning = false;
    bool fChangedDuringJob = false;
};

} // namespace talvo
