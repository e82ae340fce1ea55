/*
 * Wraps one UDisks2 object path and turns each operation into a blocking call on the system bus
 * through Call. The UDisksReplies readers turn each reply into a DeviceResult, a property value or
 * a path. ForDevice is the only way to get an instance: it resolves a device node to the object
 * path that every later call addresses. PowerOff follows the block's Drive property to a second
 * object.
 */
#include "drives/UDisksBlock.h"

#include "drives/UDisksReplies.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManager = QStringLiteral("/org/freedesktop/UDisks2/Manager");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// polkit may ask the operator for a password: the call waits for the answer.
constexpr int kCallTimeoutMs = 5 * 60 * 1000;

QDBusMessage Call(const QString& object, const QString& interface, const QString& method,
                  const QVariantList& arguments, bool mayAsk = true) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, object, interface, method);
    call.setArguments(arguments);
    call.setInteractiveAuthorizationAllowed(mayAsk);
    // QDBus::Block waits for the reply for up to five minutes. mayAsk lets polkit prompt the
    // operator during that wait.
    return QDBusConnection::systemBus().call(call, QDBus::Block, kCallTimeoutMs);
}

QVariant Property(const QString& object, const QString& interface, const QString& name) {
    return PropertyOfReply(Call(object, kProperties, QStringLiteral("Get"), {interface, name}));
}

QVariantMap NoOptions() {
    return {};
}

QString ModeOf(int flags) {
    // Only the access-mode bits decide. O_RDONLY, and any other value, gives "r".
    switch (flags & O_ACCMODE) {
    case O_WRONLY:
        return QStringLiteral("w");
    case O_RDWR:
        return QStringLiteral("rw");
    default:
        return QStringLiteral("r");
    }
}

} // namespace

std::optional<UDisksBlock> UDisksBlock::ForDevice(const QString& node, DeviceResult* why) {
    const QVariantMap spec{{QStringLiteral("path"), node}};
    const QDBusMessage reply = Call(kManager, QStringLiteral("org.freedesktop.UDisks2.Manager"),
                                    QStringLiteral("ResolveDevice"), {spec, NoOptions()});
    DeviceResult result = ResultOfReply(reply);
    if (result.Ok()) {
        if (const std::optional<QString> object = FirstObjectOfReply(reply))
            return UDisksBlock(*object);
        // A success that names no object is turned into ENODEV, so the failure carries a reason.
        result = {ENODEV, QStringLiteral("UDisks2 does not know %1").arg(node)};
    }
    if (why)
        *why = result;
    return std::nullopt;
}

QStringList UDisksBlock::MountPoints() const {
    return MountPointsOfProperty(Property(path_, kFilesystem, QStringLiteral("MountPoints")));
}

DeviceResult UDisksBlock::Mount(QString* mountPoint) {
    const QDBusMessage reply = Call(path_, kFilesystem, QStringLiteral("Mount"), {NoOptions()});
    const DeviceResult result = ResultOfReply(reply);
    if (result.Ok()) {
        *mountPoint = MountPointOfReply(reply);
        if (mountPoint->isEmpty())
            return {EIO, QStringLiteral("UDisks2 mounted the volume but named no folder")};
    }
    // Someone else (a desktop's automounter) was quicker: the volume is mounted all the same.
    if (reply.errorName() == u"org.freedesktop.UDisks2.Error.AlreadyMounted") {
        // AlreadyMounted maps to EBUSY, but the first folder the service now lists is taken as
        // success. When it lists none, the EBUSY stands.
        const QStringList folders = MountPoints();
        if (!folders.isEmpty()) {
            *mountPoint = folders.first();
            return {};
        }
    }
    return result;
}

DeviceResult UDisksBlock::Unmount() {
    return ResultOfReply(Call(path_, kFilesystem, QStringLiteral("Unmount"), {NoOptions()}));
}

DeviceResult UDisksBlock::SetLabel(const QString& label) {
    return ResultOfReply(
        Call(path_, kFilesystem, QStringLiteral("SetLabel"), {label, NoOptions()}));
}

DeviceResult UDisksBlock::Open(int flags, FileDescriptor* device, bool mayAsk) {
    // Only O_EXCL and O_SYNC travel as option flags. The access mode goes as the mode string from
    // ModeOf.
    const QVariantMap options{{QStringLiteral("flags"), flags & (O_EXCL | O_SYNC)},
                              {QStringLiteral("auth.no_user_interaction"), !mayAsk}};
    const QDBusMessage reply =
        Call(path_, kBlock, QStringLiteral("OpenDevice"), {ModeOf(flags), options}, mayAsk);
    const DeviceResult result = ResultOfReply(reply);
    if (!result.Ok())
        return result;
    // The message's descriptor closes with the message: keep a copy of our own.
    const auto handle = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    *device = FileDescriptor(fcntl(handle.fileDescriptor(), F_DUPFD_CLOEXEC, 0));
    // If the duplicate fails, the descriptor is invalid and the errno from fcntl becomes the
    // result.
    return device->IsValid() ? DeviceResult{} : DeviceResult::FromErrno(errno);
}

DeviceResult UDisksBlock::PowerOff() {
    // Only a loop device has a valid BackingFile. Deleting the loop object detaches its image.
    if (Property(path_, kLoop, QStringLiteral("BackingFile")).isValid())
        return ResultOfReply(Call(path_, kLoop, QStringLiteral("Delete"), {NoOptions()}));
    const QString drive = ObjectPathOfProperty(Property(path_, kBlock, QStringLiteral("Drive")));
    // An empty path or "/" both mean that no drive is linked.
    if (drive.isEmpty() || drive == u"/")
        return {ENODEV, QStringLiteral("UDisks2 knows no drive for this device")};
    if (Property(drive, kDrive, QStringLiteral("CanPowerOff")).toBool())
        return ResultOfReply(Call(drive, kDrive, QStringLiteral("PowerOff"), {NoOptions()}));
    // Card readers and disc drives keep their power: their medium is ejected.
    const DeviceResult ejected =
        ResultOfReply(Call(drive, kDrive, QStringLiteral("Eject"), {NoOptions()}));
    // A drive that cannot eject either still counts as done.
    return ejected.code == EOPNOTSUPP ? DeviceResult{} : ejected;
}

bool UDisksBlock::IsLoopSetUpByThisUser() const {
    // 0 also stands for a loop device the service did not set up.
    const QVariant user = Property(path_, kLoop, QStringLiteral("SetupByUID"));
    // Root is left out, because a SetupByUID of 0 cannot tell root's loops from those set up
    // outside the service.
    return user.isValid() && getuid() != 0 && user.toUInt() == getuid();
}

bool UDisksRuns() {
    const QDBusConnection bus = QDBusConnection::systemBus();
    // isServiceRegistered asks the bus daemon whether the name has an owner right now.
    return bus.isConnected() && bus.interface()->isServiceRegistered(kService).value();
}

} // namespace talvo
