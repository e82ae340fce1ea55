#pragma once
// SIGINT and SIGTERM (a terminal's Ctrl+C, a desktop logout, a service manager's stop)
// reach the event loop as a signal of this object: the handler itself only writes to a
// pipe, which the loop watches, so the program stops its drives as when it is closed.
#include <QObject>

namespace talvo {

class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void StopRequested(int signalNumber);
};

} // namespace talvo
