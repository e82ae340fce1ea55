/*
 * Keeps to one desktop program per user over a local socket. HandOver acts as a client and sends
 * the absolute paths in one encoded message. Listen runs an InstanceReader on the fReading thread
 * and forwards its PathsRead as ArgumentsReceived. SetTimeLimit only counts before Listen, because
 * Listen hands the limit to the reader it makes.
 */
#include "gui/SingleInstance.h"

#include "app/InstanceMessage.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace talvo {

namespace {

constexpr int kHandOverMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), fPath(socketPath) {}

// The reader goes with its thread, on that thread.
SingleInstance::~SingleInstance() {
    fReading.quit();
    fReading.wait();
}

QString SingleInstance::DefaultSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/talvocopy.socket");
}

bool SingleInstance::HandOver(const QStringList& arguments) const {
    QLocalSocket socket;
    socket.connectToServer(fPath);
    if (!socket.waitForConnected(kHandOverMs))
        return false;
    QStringList paths;
    for (const QString& argument : arguments)
        paths << QFileInfo(argument).absoluteFilePath();
    socket.write(EncodeInstanceMessage(paths));
    socket.disconnectFromServer();
    // disconnectFromServer closes only once the pending data is written, so waiting for the
    // disconnect is what confirms that the message left. The socket may already be unconnected.
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(kHandOverMs);
}

bool SingleInstance::Listen() {
    auto reader = std::make_unique<InstanceReader>(fTimeLimit);
    if (!reader->Listen(fPath))
        return false;
    connect(reader.get(), &InstanceReader::PathsRead, this, &SingleInstance::ArgumentsReceived);
    reader->moveToThread(&fReading);
    // From here the thread owns the reader and deletes it as it ends.
    connect(&fReading, &QThread::finished, reader.release(), &QObject::deleteLater);
    fReading.start();
    return true;
}

} // namespace talvo
