#pragma once
// An operation on a drive failed in a way the operator must be told about; the message
// is a sentence ready to be shown.
#include <QString>
#include <stdexcept>

namespace talvo {

class DriveError : public std::runtime_error {
public:
    explicit DriveError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    // "what failed: the system's text for errorCode"
    DriveError(const QString& what, int errorCode);

    const QString& Message() const { return message_; }
    // The system's error number, 0 when the error has none.
    int Code() const { return code_; }

private:
    QString message_;
    int code_ = 0;
};

} // namespace talvo
