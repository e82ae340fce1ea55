/*
 * Watches a drive's folder tree for changes made outside a job. JobEnded starts either the start
 * delay, whose StartDue lets the owner call Watch, or, if a reading job saw changes, the settle
 * timer. Watch gathers the tree through device work and puts a QFileSystemWatcher on it. Each
 * change restarts the settle timer, and ChangesSettled fires once changes stop. fStops tags each
 * gathering, so a tree that arrives after a stop is dropped.
 */
#include "drivelist/DriveChangeWatch.h"

#include "support/DeviceWork.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace talvo {

namespace {

constexpr int kStartDelayMs = 2000;
constexpr int kSettleMs = 500;

// The folder and every folder below it, hidden ones too, without following links.
QStringList FolderTree(const QString& folder) {
    QStringList folders{folder};
    // Breadth-first: the list grows while it is walked, so index i also reaches folders appended
    // earlier in the loop. NoSymLinks keeps a link that points back up from making the walk
    // endless.
    for (int i = 0; i < folders.size(); ++i) {
        for (const QFileInfo& sub : QDir(folders.at(i))
                                        .entryInfoList(QDir::Dirs | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::NoSymLinks))
            folders << sub.filePath();
    }
    return folders;
}

} // namespace

DriveChangeWatch::DriveChangeWatch(QObject* parent) : QObject(parent) {
    fStartDelay.setSingleShot(true);
    fStartDelay.setInterval(kStartDelayMs);
    connect(&fStartDelay, &QTimer::timeout, this, &DriveChangeWatch::StartDue);
    fSettle.setSingleShot(true);
    fSettle.setInterval(kSettleMs);
    connect(&fSettle, &QTimer::timeout, this, &DriveChangeWatch::ChangesSettled);
}

DriveChangeWatch::~DriveChangeWatch() {
    StopWatching();
}

void DriveChangeWatch::JobStarted(bool writes) {
    fStartDelay.stop();
    if (writes)
        StopWatching();
    fJobRunning = true;
    fChangedDuringJob = false;
}

void DriveChangeWatch::JobEnded() {
    fJobRunning = false;
    // Changes seen during a job that only reads are reported through the settle timer once it
    // ends, with no new start delay.
    if (std::exchange(fChangedDuringJob, false))
        fSettle.start();
    else
        fStartDelay.start();
}

void DriveChangeWatch::Watch(const QString& folder) {
    StopWatching();
    RunDeviceWork(
        this, [folder] { return FolderTree(folder); },
        [this, stops = fStops](const QStringList& folders) {
            // A stop between gathering and delivery has raised fStops, so the stale tree is not
            // watched.
            if (stops == fStops)
                WatchFolders(folders);
        });
}

void DriveChangeWatch::WatchFolders(const QStringList& folders) {
    fWatcher = new QFileSystemWatcher(this);
    fWatcher->addPaths(folders);
    // addPaths leaves out the paths it cannot watch; when none were accepted, the drive is
    // reported as unreachable.
    if (fWatcher->directories().isEmpty()) {
        StopWatching();
        Q_EMIT Unreachable();
        return;
    }
    connect(fWatcher, &QFileSystemWatcher::directoryChanged, this, &DriveChangeWatch::Changed);
}

void DriveChangeWatch::Stop() {
    fStartDelay.stop();
    StopWatching();
}

void DriveChangeWatch::StopWatching() {
    ++fStops;
    fSettle.stop();
    if (!fWatcher)
        return;
    // Disconnected first, so the old watcher reports nothing more to Changed.
    fWatcher->disconnect(this);
    fWatcher->deleteLater();
    fWatcher = nullptr;
}

void DriveChangeWatch::Changed() {
    if (fJobRunning) {
        fChangedDuringJob = true;
        return;
    }
    // Only the first change of a burst emits ChangeNoticed. Each change restarts the timer, so
    // ChangesSettled comes 500 ms after the last change.
    if (!fSettle.isActive())
        Q_EMIT ChangeNoticed();
    fSettle.start();
}

} // namespace talvo
