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
    // "what failed: text", where a service explained the failure in its own words.
    DriveError(const QString& what, int errorCode, const QString& text);

    const QString& Message() const { return message_; }
    // The system's error number, 0 when the error has none.
    int Code() const { return code_; }
    // The message in the log's form: "what failed [FAILED] - Error N - text".
    QString LogLine() const;

private:
    QString message_;
    QString what_;
    QString text_;
    int code_ = 0;
};

} // namespace talvo
