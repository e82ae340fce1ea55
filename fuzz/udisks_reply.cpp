// The UDisks2 service's replies, as the drive code reads them. Qt hands a reply over as
// a message with typed arguments; the input chooses the kind of message, its error name
// and argument values of any type, nested in variants as the bus nests them.
#include "FuzzSetup.h"
#include "drives/UDisksReplies.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <fuzzer/FuzzedDataProvider.h>

using namespace talvo;

namespace {

constexpr int kDeepestVariant = 3;

QString Text(FuzzedDataProvider& input) {
    return QString::fromUtf8(input.ConsumeRandomLengthString(64));
}

QByteArray Bytes(FuzzedDataProvider& input) {
    const std::string bytes = input.ConsumeRandomLengthString(64);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QVariant Value(FuzzedDataProvider& input, int depth) {
    switch (input.ConsumeIntegralInRange(0, depth < kDeepestVariant ? 7 : 6)) {
    case 0:
        return Text(input);
    case 1:
        return Bytes(input);
    case 2:
        return QVariant::fromValue(QList<QByteArray>{Bytes(input), Bytes(input)});
    case 3:
        // An invalid path makes an empty one, as Qt does for one off the bus.
        return QVariant::fromValue(QDBusObjectPath(Text(input)));
    case 4:
        return QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(Text(input))});
    case 5:
        return input.ConsumeIntegral<uint32_t>();
    case 6:
        return QVariant();
    default:
        return QVariant::fromValue(QDBusVariant(Value(input, depth + 1)));
    }
}

QDBusMessage Reply(FuzzedDataProvider& input) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.UDisks2"), QStringLiteral("/org/freedesktop/UDisks2"),
        QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("Call"));
    if (input.ConsumeBool()) {
        const QString name = Text(input);
        return call.createErrorReply(name, Text(input));
    }
    QVariantList arguments;
    for (int count = input.ConsumeIntegralInRange(0, 3); count > 0; --count)
        arguments << Value(input, 0);
    return call.createReply(arguments);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QDBusMessage reply = Reply(input);
    ResultOfReply(reply);
    FirstObjectOfReply(reply);
    MountPointOfReply(reply);
    const QVariant property = PropertyOfReply(reply);
    MountPointsOfProperty(property);
    ObjectPathOfProperty(property);
    return 0;
}
