/*
 * Keeps one process-wide registry, guarded by a mutex, of the mount roots and device nodes that
 * are offline. Each mark counts its key up while it lives, so overlapping marks keep the key
 * offline until the last one ends. Each end stamps the key with the next value of a global counter
 * that watchers compare against.
 */
#include "drives/OfflineVolumes.h"

#include "support/PathUtils.h"

#include <QHash>
#include <QMutex>

namespace talvo {

namespace {

// Marks are made and ended by drive workers and read by the monitor on the event loop.
struct OfflineRegistry {
    QMutex lock;
    QHash<QString, int> offline;
    QHash<QString, uint64_t> lastEnded;
    uint64_t ended = 0;
};

OfflineRegistry& Registry() {
    static OfflineRegistry registry;
    return registry;
}

} // namespace

OfflineVolumeMark::OfflineVolumeMark(const QString& root) : root_(WithTrailingSlash(root)) {
    OfflineRegistry& registry = Registry();
    const QMutexLocker locker(&registry.lock);
    ++registry.offline[root_];
}

OfflineVolumeMark::~OfflineVolumeMark() {
    OfflineRegistry& registry = Registry();
    const QMutexLocker locker(&registry.lock);
    if (--registry.offline[root_] == 0)
        registry.offline.remove(root_);
    // Suppose a watcher saved 5. This end makes ended 6 and lastEnded[root] 6, so
    // WasOfflineSince(root, 5) is true.
    registry.lastEnded[root_] = ++registry.ended;
}

uint64_t OfflineChangesEnded() {
    OfflineRegistry& registry = Registry();
    const QMutexLocker locker(&registry.lock);
    return registry.ended;
}

bool IsOfflineForChange(const QString& root) {
    OfflineRegistry& registry = Registry();
    const QMutexLocker locker(&registry.lock);
    return registry.offline.contains(WithTrailingSlash(root));
}

bool WasOfflineSince(const QString& root, uint64_t since) {
    OfflineRegistry& registry = Registry();
    const QMutexLocker locker(&registry.lock);
    const QString key = WithTrailingSlash(root);
    return registry.offline.contains(key) || registry.lastEnded.value(key, 0) > since;
}

} // namespace talvo
