#pragma once
// One desktop program per user: a later start hands its arguments to the running program
// over a local socket in the user's runtime folder and ends. A socket left behind by a
// program that crashed is replaced. The running program reads later starts on a thread of
// its own and tells the window on its thread.
#include "gui/InstanceReader.h"

#include <QObject>
#include <QStringList>
#include <QThread>
#include <chrono>

namespace talvo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& socketPath = DefaultSocketPath(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultSocketPath();
    // True when a running program took the arguments (paths made absolute first).
    bool HandOver(const QStringList& arguments) const;
    // How long a later start may take to hand over; set before Listen.
    void SetTimeLimit(std::chrono::milliseconds limit) { fTimeLimit = limit; }
    // Listens for later starts; false when the socket cannot be made.
    bool Listen();

Q_SIGNALS:
    // The openable paths that a later start handed over.
    void ArgumentsReceived(const QStringList& arguments);

private:
    QString fPath;
    std::chrono::milliseconds fTimeLimit = kHandOverTimeLimit;
    QThread fReading;
};

} // namespace talvo
