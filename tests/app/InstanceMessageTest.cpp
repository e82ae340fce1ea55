// What a later start hands to the running program: the same bytes for every version, and
// nothing but whole, absolute, readable paths out of whatever arrives.
#include "app/InstanceMessage.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// The bytes of a literal, NULs in it included.
template <qsizetype N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

} // namespace

TEST(InstanceMessage, EveryVersionWritesTheSameBytes) {
    EXPECT_EQ(EncodeInstanceMessage({}), QByteArray());
    EXPECT_EQ(EncodeInstanceMessage({"/music/a b.talvo", QString::fromUtf8("/Müsik")}),
              Bytes("/music/a b.talvo\0/M\xc3\xbcsik\0"));
}

TEST(InstanceMessage, ReadsWholeMessagesAndLeavesOutWhatIsNoPath) {
    const struct {
        const char* name;
        QByteArray message;
        std::optional<QStringList> paths;
    } cases[] = {
        {"no arguments", "", QStringList()},
        {"one path", Bytes("/a.talvo\0"), QStringList{"/a.talvo"}},
        {"paths in order", Bytes("/b\0/a b\0"), QStringList{"/b", "/a b"}},
        {"UTF-8", Bytes("/M\xc3\xbcsik\0"), QStringList{QString::fromUtf8("/Müsik")}},
        {"empty pieces", Bytes("\0\0/a\0\0"), QStringList{"/a"}},
        {"relative", Bytes("a.talvo\0/b\0"), QStringList{"/b"}},
        {"resource name", Bytes(":/a\0/b\0"), QStringList{"/b"}},
        {"invalid UTF-8", Bytes("/\xff\0/b\0"), QStringList{"/b"}},
        {"overlong UTF-8", Bytes("/\xc0\xaf\0/b\0"), QStringList{"/b"}},
        {"UTF-8 cut inside a character", Bytes("/M\xc3\0/b\0"), QStringList{"/b"}},
        {"only a NUL", Bytes("\0"), QStringList()},
        {"cut inside the first path", "/a.tal", std::nullopt},
        {"cut inside a later path", Bytes("/a\0/b"), std::nullopt},
        {"no path end at all", "relative", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeInstanceMessage(c.message), c.paths);
    }
}

TEST(InstanceMessage, AMessagePastTheLimitIsRefusedAndNeverWritten) {
    const QString path = u'/' + QString(4094, u'x');
    const QByteArray atLimit = QByteArray(kMaxInstanceMessageBytes - 1, '/') + '\0';
    EXPECT_EQ(DecodeInstanceMessage(atLimit), QStringList{QString(atLimit.size() - 1, u'/')});
    EXPECT_EQ(DecodeInstanceMessage('/' + atLimit), std::nullopt);

    // 4096 bytes with its end: exactly 256 fit; the paths after them stay out whole.
    const QStringList many(300, path);
    const QByteArray message = EncodeInstanceMessage(many);
    EXPECT_EQ(message.size(), kMaxInstanceMessageBytes);
    EXPECT_EQ(DecodeInstanceMessage(message), many.mid(0, 256));
    const QStringList longer = QStringList{"/a"} + many;
    EXPECT_EQ(DecodeInstanceMessage(EncodeInstanceMessage(longer)), longer.mid(0, 256));
}

// Every message of up to six bytes of the kinds that matter: either nothing, or absolute
// paths that each stood whole in the message.
TEST(InstanceMessage, AnyBytesReadSafely) {
    const char alphabet[] = {'/', 'a', '\0', '\xc3', '\xbc', '\xff'};
    const auto check = [](const QByteArray& message) {
        const std::optional<QStringList> paths = DecodeInstanceMessage(message);
        EXPECT_EQ(paths.has_value(), message.isEmpty() || message.endsWith('\0'))
            << message.toHex().constData();
        for (const QString& path : paths.value_or(QStringList())) {
            EXPECT_TRUE(path.startsWith(u'/'));
            EXPECT_TRUE(('\0' + message).contains('\0' + path.toUtf8() + '\0'))
                << message.toHex().constData();
        }
    };
    QList<QByteArray> messages{QByteArray()};
    for (int length = 1; length <= 6; ++length) {
        QList<QByteArray> longer;
        for (const QByteArray& message : messages)
            for (const char byte : alphabet)
                longer << message + byte;
        for (const QByteArray& message : longer)
            check(message);
        messages = longer;
    }
}
