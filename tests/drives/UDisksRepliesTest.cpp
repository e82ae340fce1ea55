// The service's replies as the drive code reads them, built as Qt hands them over: an
// error becomes the nearest errno, and a reply that names no folder never becomes "/".
#include "drives/UDisksReplies.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cerrno>
#include <gtest/gtest.h>

using namespace talvo;

namespace {

// A call to the UDisks2 filesystem Mount method; every reply and error reply in these tests is
// built as an answer to it, in the form Qt delivers to the drive code.
QDBusMessage MethodCall() {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.UDisks2"), QStringLiteral("/org/freedesktop/UDisks2"),
        QStringLiteral("org.freedesktop.UDisks2.Filesystem"), QStringLiteral("Mount"));
}

// A successful reply whose body is the given arguments, in order.
QDBusMessage Reply(const QVariantList& arguments) {
    return MethodCall().createReply(arguments);
}

// Known UDisks2 and D-Bus error names map to their errno; the last name, known to neither, falls
// back to EIO.
TEST(UDisksRepliesTest, AnErrorBecomesTheNearestErrno) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"org.freedesktop.UDisks2.Error.NotAuthorizedDismissed", EPERM},
        {"org.freedesktop.UDisks2.Error.DeviceBusy", EBUSY},
        {"org.freedesktop.DBus.Error.NoReply", ETIMEDOUT},
        {"org.freedesktop.DBus.Error.ServiceUnknown", ENXIO},
        {"org.example.Unheard.Of", EIO},
    };
    for (const auto& c : cases) {
        const DeviceResult result =
            ResultOfReply(MethodCall().createErrorReply(QString::fromLatin1(c.name), "why"));
        EXPECT_EQ(result.code, c.code) << c.name;
    }
    // An empty success reply is Ok, while a default QDBusMessage is no reply at all and must count
    // as failure.
    EXPECT_TRUE(ResultOfReply(Reply({})).Ok());
    EXPECT_FALSE(ResultOfReply(QDBusMessage()).Ok()) << "no reply at all is no success";
}

TEST(UDisksRepliesTest, AFolderThatIsEmptyIsNoMountPoint) {
    // A named folder comes back with a trailing slash.
    EXPECT_EQ(MountPointOfReply(Reply({QStringLiteral("/media/op/STICK")})),
              QStringLiteral("/media/op/STICK/"));
    // An empty string and a reply with no argument both give an empty string, never "/".
    EXPECT_EQ(MountPointOfReply(Reply({QString()})), QString());
    EXPECT_EQ(MountPointOfReply(Reply({})), QString());

    // The property holds NUL-terminated byte arrays: "/media/op/A" plus its NUL is 12 bytes, the
    // terminator is dropped and a slash added, and a lone NUL or an empty array names no folder
    // and is left out.
    const QList<QByteArray> folders{QByteArray("/media/op/A\0", 12), QByteArray("\0", 1),
                                    QByteArray()};
    EXPECT_EQ(MountPointsOfProperty(QVariant::fromValue(folders)),
              QStringList{QStringLiteral("/media/op/A/")});
    // A value that is not a list of byte arrays gives no mount points.
    EXPECT_TRUE(MountPointsOfProperty(QStringLiteral("not a list")).isEmpty());
}

TEST(UDisksRepliesTest, ObjectsAndPropertiesOfTheWrongTypeGiveNothing) {
    const QDBusObjectPath block(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdb1"));
    // The first path of a list of object paths.
    EXPECT_EQ(FirstObjectOfReply(Reply({QVariant::fromValue(QList<QDBusObjectPath>{block})})),
              block.path());
    // A string, even one shaped like a path, is not a list of object paths.
    EXPECT_EQ(FirstObjectOfReply(Reply({QStringLiteral("/not/a/list")})), std::nullopt);
    EXPECT_EQ(FirstObjectOfReply(Reply({})), std::nullopt);

    // The property arrives wrapped in a D-Bus variant, as the reply to a property Get carries it.
    const QDBusMessage property =
        Reply({QVariant::fromValue(QDBusVariant(QVariant::fromValue(block)))});
    EXPECT_EQ(ObjectPathOfProperty(PropertyOfReply(property)), block.path());
    // An integer property gives an empty path.
    EXPECT_EQ(ObjectPathOfProperty(PropertyOfReply(Reply({42}))), QString());
}

} // namespace
