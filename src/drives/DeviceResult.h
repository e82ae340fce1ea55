#pragma once
// The outcome of a step on a device: an errno value and the text that explains it, which
// is the system's text for the number or the message a system service sent back.
#include <QString>

namespace talvo {

class DriveJob;

struct DeviceResult {
    int code = 0;
    QString message;

    bool Ok() const { return code == 0; }
    static DeviceResult FromErrno(int code);
};

// Logs text with "[OK]" or with the failure and its message; returns result.Ok().
bool LogDeviceResult(DriveJob& job, const QString& text, const DeviceResult& result);

} // namespace talvo
