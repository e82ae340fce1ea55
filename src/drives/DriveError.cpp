#include "drives/DriveError.h"

#include <system_error>

namespace talvo {

DriveError::DriveError(const QString& what, int errorCode)
    : DriveError(what + QStringLiteral(": ") +
                 QString::fromStdString(std::generic_category().message(errorCode))) {
    code_ = errorCode;
}

} // namespace talvo
