#pragma once
// The volume that a destination's path leads to, and whether it still leads there. A
// volume that goes away leaves its mount folder behind, on the disk below, and a volume
// mounted in its place is another one: nothing may be written to either. The path can lead
// elsewhere only after the mount table changed, so it is looked up again only then, which
// costs a poll instead of a walk of the path before every file.
#include "support/FileDescriptor.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace talvo {

class DestinationVolume {
public:
    // Notes the volume that path leads to now.
    void Note(const QString& path);
    // True when nothing was noted, or the path still leads to the volume noted.
    bool Stays();
    // The entry at path, just made, is on the volume noted (or nothing was noted): the
    // volume may have gone between the last look and the making.
    bool Holds(const QString& path) const;

private:
    QString path_;
    std::optional<uint64_t> device_;
    std::optional<FileDescriptor> mountTable_;
};

} // namespace talvo
