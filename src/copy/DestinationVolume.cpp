#include "copy/DestinationVolume.h"

#include "support/FileNameBytes.h"

#include <poll.h>
#include <sys/stat.h>

namespace talvo {

namespace {

// The device of the volume that holds a path; 0 when the path is gone.
uint64_t VolumeDeviceOf(const QString& path) {
    struct stat info {};
    return stat(EncodeFileName(path).constData(), &info) == 0 ? uint64_t(info.st_dev) : 0;
}

// The kernel marks an open mount table as changed (POLLPRI) once for every change after it
// was opened or last asked; one that cannot be watched counts as always changed.
bool MountTableChanged(const FileDescriptor& mountTable) {
    if (!mountTable.IsValid())
        return true;
    pollfd watch{mountTable.Get(), POLLPRI, 0};
    return poll(&watch, 1, 0) != 0;
}

} // namespace

void DestinationVolume::Note(const QString& path) {
    path_ = path;
    // Watched from before the look, so that no change after it goes unseen.
    mountTable_.emplace(QStringLiteral("/proc/self/mountinfo"), O_RDONLY);
    device_ = VolumeDeviceOf(path);
}

bool DestinationVolume::Holds(const QString& path) const {
    return !device_ || VolumeDeviceOf(path) == *device_;
}

bool DestinationVolume::Stays() {
    if (!device_ || !MountTableChanged(*mountTable_))
        return true;
    return VolumeDeviceOf(path_) == *device_;
}

} // namespace talvo
