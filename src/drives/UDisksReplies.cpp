/*
 * Turns replies from the UDisks2 service into errno-style results, property values, object paths
 * and mount folders. Each reader checks the message type or casts the first argument, and gives an
 * empty value when these do not fit.
 */
#include "drives/UDisksReplies.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <cerrno>

namespace talvo {

namespace {

// The service's error names, and the errno that comes closest to each.
int ErrnoForError(const QString& name) {
    static const QList<std::pair<QString, int>> table = {
        {"org.freedesktop.UDisks2.Error.NotAuthorized", EPERM},
        {"org.freedesktop.UDisks2.Error.DeviceBusy", EBUSY},
        {"org.freedesktop.UDisks2.Error.AlreadyMounted", EBUSY},
        {"org.freedesktop.UDisks2.Error.NotMounted", EINVAL},
        {"org.freedesktop.UDisks2.Error.NotSupported", EOPNOTSUPP},
        {"org.freedesktop.UDisks2.Error.Timedout", ETIMEDOUT},
        {"org.freedesktop.UDisks2.Error.Cancelled", ECANCELED},
        {"org.freedesktop.UDisks2.Error.WouldWakeup", EAGAIN},
        {"org.freedesktop.DBus.Error.AccessDenied", EACCES},
        {"org.freedesktop.DBus.Error.NoReply", ETIMEDOUT},
        {"org.freedesktop.DBus.Error.Timeout", ETIMEDOUT},
        {"org.freedesktop.DBus.Error.ServiceUnknown", ENXIO},
        {"org.freedesktop.DBus.Error.UnknownObject", ENODEV},
    };
    // Names are matched by prefix in table order, and the first hit wins. A name not in the table
    // gives EIO.
    for (const auto& [prefix, code] : table) {
        // NotAuthorized comes as NotAuthorizedCanObtain and NotAuthorizedDismissed too.
        if (name.startsWith(prefix))
            return code;
    }
    return EIO;
}

// The service writes paths as NUL-terminated byte arrays.
QString PathFromBytes(QByteArray bytes) {
    // "/media/u/STICK" followed by a NUL becomes "/media/u/STICK". decodeName then applies the
    // local file name encoding.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return QFile::decodeName(bytes);
}

QString WithTrailingSlash(QString path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

} // namespace

DeviceResult ResultOfReply(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    // Any other message type, such as an invalid message, gives EIO.
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {EIO, QStringLiteral("UDisks2 sent no reply")};
    return {ErrnoForError(reply.errorName()), reply.errorMessage()};
}

QVariant PropertyOfReply(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Properties.Get answers with the value wrapped in a QDBusVariant, which is unwrapped here.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

std::optional<QString> FirstObjectOfReply(const QDBusMessage& reply) {
    // An error reply has no arguments, so value(0) is an invalid variant and the cast gives an
    // empty list.
    const QList<QDBusObjectPath> objects =
        qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0));
    if (objects.isEmpty() || objects.first().path().isEmpty())
        return std::nullopt;
    return objects.first().path();
}

QStringList MountPointsOfProperty(const QVariant& value) {
    QStringList folders;
    // An element that is empty once its NUL is removed, such as a bare "\0", is dropped.
    for (const QByteArray& bytes : qdbus_cast<QList<QByteArray>>(value))
        if (!PathFromBytes(bytes).isEmpty())
            folders << WithTrailingSlash(PathFromBytes(bytes));
    return folders;
}

QString MountPointOfReply(const QDBusMessage& reply) {
    const QString folder = reply.arguments().value(0).toString();
    // An empty folder stays empty rather than becoming "/".
    return folder.isEmpty() ? QString() : WithTrailingSlash(folder);
}

QString ObjectPathOfProperty(const QVariant& value) {
    // A value that is not an object path converts to an empty path.
    return value.value<QDBusObjectPath>().path();
}

} // namespace talvo
