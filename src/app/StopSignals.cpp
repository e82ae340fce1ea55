/*
 * Turns SIGINT and SIGTERM into the StopRequested signal. The handler writes the signal number as
 * one byte to a process-wide non-blocking pipe, and a notifier on the pipe's read end reads those
 * bytes on the event loop. The pipe is made once and reused by later objects, and the destructor
 * puts both signals back to default handling.
 */
#include "app/StopSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace talvo {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int signalNumber) {
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
}

void HandleStopSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    // If pipe2 fails, no notifier or handler is installed, so both signals keep their current
    // handling.
    if (g_signalPipe[0] < 0 && pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Reads until the non-blocking pipe is empty, so each signal that arrived before this
        // activation is emitted once.
        while (read(g_signalPipe[0], &byte, 1) == 1)
            Q_EMIT StopRequested(byte);
    });
    HandleStopSignals(OnStopSignal);
}

StopSignals::~StopSignals() {
    HandleStopSignals(SIG_DFL);
}

} // namespace talvo
