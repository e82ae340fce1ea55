#include "gui/InstanceReader.h"

#include "app/InstanceMessage.h"

#include <QLocalSocket>
#include <QTimer>

namespace talvo {

namespace {

// Later starts come one at a time, or a few together when several files are opened at once.
// When this many are open the oldest goes, not the newest: a start writes as soon as it is
// connected, so the oldest is the one most likely stuck, while a refused start would take
// its message as delivered and lose its arguments without a word.
constexpr qsizetype kMaxOpenConnections = 32;

} // namespace

InstanceReader::InstanceReader(std::chrono::milliseconds timeLimit) : fTimeLimit(timeLimit) {
    connect(&fServer, &QLocalServer::newConnection, this, &InstanceReader::Accept);
}

// A connection still open as the program ends brought no whole message; the server closes
// it with the reader's members already gone.
InstanceReader::~InstanceReader() {
    for (QLocalSocket* connection : std::as_const(fOpen))
        connection->disconnect(this);
}

// No program answered at the socket: whatever lies there was left by one that ended.
bool InstanceReader::Listen(const QString& path) {
    QLocalServer::removeServer(path);
    fServer.setSocketOptions(QLocalServer::UserAccessOption);
    return fServer.listen(path);
}

void InstanceReader::Accept() {
    while (QLocalSocket* connection = fServer.nextPendingConnection()) {
        if (fOpen.size() >= kMaxOpenConnections)
            Close(fOpen.first());
        fOpen << connection;
        Watch(connection);
    }
}

// The message stays in the socket's buffer until the client has ended it. One read adds no
// more than the system's socket buffer holds, so a flood goes at most one read past the limit.
void InstanceReader::Watch(QLocalSocket* connection) {
    connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
        if (connection->bytesAvailable() > kMaxInstanceMessageBytes)
            Close(connection);
    });
    connect(connection, &QLocalSocket::disconnected, this,
            [this, connection] { Finish(connection); });
    QTimer::singleShot(fTimeLimit, connection, [this, connection] { Close(connection); });
}

void InstanceReader::Finish(QLocalSocket* connection) {
    const std::optional<QStringList> paths = DecodeInstanceMessage(connection->readAll());
    Close(connection);
    if (paths)
        Q_EMIT PathsRead(OpenablePaths(*paths));
}

// Whatever the client has not ended yet is never read.
void InstanceReader::Close(QLocalSocket* connection) {
    fOpen.removeOne(connection);
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}

} // namespace talvo
