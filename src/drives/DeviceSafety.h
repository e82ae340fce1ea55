#pragma once
// The guard in front of every operation that changes a device (format, label, eject):
// only a removable volume may be changed, and only when nothing else lives on its disk.
#include "drives/MountTable.h"

#include <QString>

namespace talvo {

// Empty when the volume mounted at mountRoot may be changed; otherwise the reason, as a
// sentence for the log. The swap list is /proc/swaps' text.
QString WhyVolumeMustNotChange(const MountTable& table, const QString& mountRoot,
                               const QByteArray& swaps);
// The same against this machine's mount table and swap list.
QString WhyVolumeMustNotChange(const QString& mountRoot);

} // namespace talvo
