/*
 * Builds drive errors whose shown message joins what failed with the error text, keeping both
 * parts and the code apart for the log form.
 */
#include "drives/DriveError.h"

#include "support/FailureText.h"

namespace talvo {

DriveError::DriveError(const QString& what, int errorCode)
    : DriveError(what, errorCode, ErrnoText(errorCode)) {}

DriveError::DriveError(const QString& what, int errorCode, const QString& text)
    : DriveError(what + QStringLiteral(": ") + text) {
    what_ = what;
    text_ = text;
    code_ = errorCode;
}

QString DriveError::LogLine() const {
    // An error built from a message alone has code 0 and is logged as that message unchanged.
    if (code_ == 0)
        return message_;
    return what_ + FailedSuffix(code_, text_);
}

} // namespace talvo
