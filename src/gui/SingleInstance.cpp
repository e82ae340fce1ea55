#include "gui/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace talvo {

namespace {

constexpr int kHandOverMs = 2000;
const char kSeparator = '\0';

} // namespace

SingleInstance::SingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), fPath(socketPath) {
    connect(&fServer, &QLocalServer::newConnection, this, &SingleInstance::Receive);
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
    QByteArray message;
    for (const QString& argument : arguments)
        message += QFileInfo(argument).absoluteFilePath().toUtf8() + kSeparator;
    socket.write(message);
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(kHandOverMs);
}

// No program answered at the socket: whatever lies there was left by one that ended.
bool SingleInstance::Listen() {
    QLocalServer::removeServer(fPath);
    fServer.setSocketOptions(QLocalServer::UserAccessOption);
    return fServer.listen(fPath);
}

void SingleInstance::Receive() {
    while (QLocalSocket* socket = fServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            QStringList arguments;
            for (const QByteArray& argument : socket->readAll().split(kSeparator))
                if (!argument.isEmpty())
                    arguments << QString::fromUtf8(argument);
            socket->deleteLater();
            Q_EMIT ArgumentsReceived(arguments);
        });
    }
}

} // namespace talvo
