#pragma once
// Names as a medium holds them, shown to the operator: a stick prepared elsewhere may carry
// names with control characters or bytes that are no UTF-8 at all. Shown raw they break a
// log line or read as question marks; here every such character or byte reads as "\xNN".
#include <QByteArray>
#include <QString>

namespace talvo {

// The name's UTF-8 characters as they are, except control characters; those and every byte
// that starts no valid UTF-8 character as "\x" and two upper-case hexadecimal digits.
QString ReadableLocalName(const QByteArray& localName);

} // namespace talvo
