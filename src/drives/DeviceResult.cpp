/*
 * Turns errno values into device-step results and logs a result through a drive job, marking
 * success or failure.
 */
#include "drives/DeviceResult.h"

#include "drives/DriveJob.h"
#include "support/FailureText.h"

namespace talvo {

// Code 0 carries no message, so a successful result has empty text.
DeviceResult DeviceResult::FromErrno(int code) {
    return {code, code == 0 ? QString() : ErrnoText(code)};
}

bool LogDeviceResult(DriveJob& job, const QString& text, const DeviceResult& result) {
    if (result.Ok())
        job.Log(text, 0);
    else
        job.Log(text + FailedSuffix(result.code, result.message));
    return result.Ok();
}

} // namespace talvo
