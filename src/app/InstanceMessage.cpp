#include "app/InstanceMessage.h"

#include <QByteArrayView>
#include <QFileInfo>

namespace talvo {

namespace {

constexpr char kPathEnd = '\0';

// Only a name from the root: a relative one would be read against the running program's
// folder, not the later start's, and ":" names would reach the program's own resources.
bool IsHandedOverPath(QByteArrayView path) {
    return path.startsWith('/') && path.isValidUtf8();
}

} // namespace

QByteArray EncodeInstanceMessage(const QStringList& paths) {
    QByteArray message;
    for (const QString& path : paths) {
        const QByteArray encoded = path.toUtf8() + kPathEnd;
        if (message.size() + encoded.size() > kMaxInstanceMessageBytes)
            break;
        message += encoded;
    }
    return message;
}

// Empty pieces are passed over, as every version has done.
std::optional<QStringList> DecodeInstanceMessage(const QByteArray& message) {
    if (message.size() > kMaxInstanceMessageBytes ||
        (!message.isEmpty() && !message.endsWith(kPathEnd)))
        return std::nullopt;
    QStringList paths;
    qsizetype start = 0;
    while (start < message.size()) {
        const qsizetype end = message.indexOf(kPathEnd, start);
        const QByteArrayView path(message.constData() + start, end - start);
        if (IsHandedOverPath(path))
            paths << QString::fromUtf8(path);
        start = end + 1;
    }
    return paths;
}

QStringList OpenablePaths(const QStringList& paths) {
    QStringList openable;
    for (const QString& path : paths)
        if (const QFileInfo info(path); info.isFile() || info.isDir())
            openable << path;
    return openable;
}

} // namespace talvo
