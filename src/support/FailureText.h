#pragma once
// The one form in which a failed step ends its log line.
#include <QString>
#include <system_error>

namespace talvo {

// The system's text for an errno value: "Device or resource busy".
inline QString ErrnoText(int errorCode) {
    return QString::fromStdString(std::generic_category().message(errorCode));
}

// " [FAILED] - Error 16 - Device or resource busy"
inline QString FailedSuffix(int errorCode, const QString& text) {
    return QStringLiteral(" [FAILED] - Error %1 - %2").arg(errorCode).arg(text);
}

} // namespace talvo
