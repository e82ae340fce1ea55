#pragma once
// One desktop program per user: a later start hands its arguments to the running program
// over a local socket in the user's runtime folder and ends. A socket left behind by a
// program that crashed is replaced.
#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace talvo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& socketPath = DefaultSocketPath(),
                            QObject* parent = nullptr);

    static QString DefaultSocketPath();
    // True when a running program took the arguments (paths made absolute first).
    bool HandOver(const QStringList& arguments) const;
    // Listens for later starts; false when the socket cannot be made.
    bool Listen();

Q_SIGNALS:
    void ArgumentsReceived(const QStringList& arguments);

private:
    void Receive();

    QString fPath;
    QLocalServer fServer;
};

} // namespace talvo
