#pragma once
// What the UDisks2 service answers, read into the drive code's own terms. A reply comes
// from another process: any of them may be an error, empty, or of another type than
// asked for, and each reader then gives its "nothing" instead of failing.
#include "drives/DeviceResult.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace talvo {

// Success for a reply; for an error, the errno that comes closest to the service's name.
DeviceResult ResultOfReply(const QDBusMessage& reply);
// The value of a Properties.Get reply; invalid when the reply holds none.
QVariant PropertyOfReply(const QDBusMessage& reply);
// The first object of a Manager.ResolveDevice reply.
std::optional<QString> FirstObjectOfReply(const QDBusMessage& reply);
// The folders of a Filesystem.MountPoints value (NUL-terminated byte arrays), each with
// a trailing "/".
QStringList MountPointsOfProperty(const QVariant& value);
// The folder of a Filesystem.Mount reply, with a trailing "/".
QString MountPointOfReply(const QDBusMessage& reply);
// The object path of a property such as Block.Drive; empty when it is none.
QString ObjectPathOfProperty(const QVariant& value);

} // namespace talvo
