#include "drives/RemovableVolumes.h"

#include "drives/DriveKind.h"

#include <QMap>
#include <algorithm>

namespace talvo {

namespace {

bool IsRemovableVolume(const MountEntry& entry) {
    return entry.root == u"/" && entry.HasDeviceSource() &&
           DriveKindOfMount(entry) == DRIVE_REMOVABLE;
}

// The table lists mounts in the order they were made, so the last entry on a folder is
// the one a path there reaches.
QMap<QString, MountEntry> TopmostMounts(const MountTable& table) {
    QMap<QString, MountEntry> topmost;
    for (const MountEntry& entry : table)
        topmost.insert(entry.mountPoint, entry);
    return topmost;
}

// The kernel hands freed mount ids and anonymous device numbers out again, so a swap
// can still look unchanged; comparing all three catches what it can.
bool IsSameMount(const MountEntry& a, const MountEntry& b) {
    return a.mountPoint == b.mountPoint && a.id == b.id && a.device == b.device &&
           a.source == b.source;
}

QStringList RootsMissingFrom(const MountTable& volumes, const MountTable& other) {
    QStringList roots;
    for (const MountEntry& volume : volumes) {
        const auto isVolume = [&](const MountEntry& entry) { return IsSameMount(entry, volume); };
        if (std::none_of(other.begin(), other.end(), isVolume))
            roots.append(volume.mountPoint);
    }
    return roots;
}

} // namespace

MountTable RemovableVolumes(const MountTable& table) {
    MountTable volumes;
    for (const MountEntry& entry : TopmostMounts(table)) {
        if (IsRemovableVolume(entry))
            volumes.append(entry);
    }
    return volumes;
}

QStringList RemovableVolumeRoots(const MountTable& table) {
    QStringList roots;
    for (const MountEntry& entry : RemovableVolumes(table))
        roots.append(entry.mountPoint);
    return roots;
}

QStringList RemovableVolumeRoots() {
    return RemovableVolumeRoots(ReadMountTable());
}

VolumeChanges CompareVolumes(const MountTable& before, const MountTable& after) {
    return {RootsMissingFrom(after, before), RootsMissingFrom(before, after)};
}

} // namespace talvo
