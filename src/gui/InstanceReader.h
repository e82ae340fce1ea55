#pragma once
// The running program's end of the socket that later starts hand their arguments to. It
// lives on a thread of its own: a later start that is slow, silent or sends without end
// holds up neither the window nor the starts after it.
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <chrono>

class QLocalSocket;

namespace talvo {

// A later start writes its message as soon as it is connected and waits two seconds for
// the running program to take it; five leave room for a loaded machine.
constexpr std::chrono::milliseconds kHandOverTimeLimit{5000};

class InstanceReader : public QObject {
    Q_OBJECT
public:
    // timeLimit: how long one connection may take to bring its whole message.
    explicit InstanceReader(std::chrono::milliseconds timeLimit);
    ~InstanceReader() override;

    // Replaces whatever lies at path; false when the socket cannot be made.
    bool Listen(const QString& path);

Q_SIGNALS:
    // The openable paths of one whole message.
    void PathsRead(const QStringList& paths);

private:
    void Accept();
    void Watch(QLocalSocket* connection);
    void Finish(QLocalSocket* connection);
    void Close(QLocalSocket* connection);

    std::chrono::milliseconds fTimeLimit;
    QLocalServer fServer{this};
    // Oldest first.
    QList<QLocalSocket*> fOpen;
};

} // namespace talvo
