#pragma once
// Volumes this program takes off their folders for a while, to give them a new file system
// or a new label. Their unmount and their mount again are no removal and no arrival: the
// device monitor asks here before it reports them.
#include <QString>
#include <cstdint>

namespace talvo {

// Marks a mount root, or the device node of a volume, offline for as long as it lives.
class OfflineVolumeMark {
public:
    explicit OfflineVolumeMark(const QString& root);
    ~OfflineVolumeMark();
    OfflineVolumeMark(const OfflineVolumeMark&) = delete;
    OfflineVolumeMark& operator=(const OfflineVolumeMark&) = delete;

private:
    QString root_;
};

// Grows with every mark that ends; a watcher keeps it to ask what happened since.
uint64_t OfflineChangesEnded();
bool IsOfflineForChange(const QString& root);
// The root is offline now, or a mark on it ended after OfflineChangesEnded() was since.
bool WasOfflineSince(const QString& root, uint64_t since);

} // namespace talvo
