#pragma once
// What a later start of the desktop program tells the running one: the absolute paths of
// its arguments, each in UTF-8 and followed by a NUL byte. Programs of every version write
// and read this same form, so an older running program and a newer later start (or the
// reverse) still understand each other.
#include <QByteArray>
#include <QStringList>
#include <optional>

namespace talvo {

// The most the running program holds of one message: 256 paths of the longest kind (4096
// bytes), thousands of usual ones, more than any later start hands over.
constexpr qsizetype kMaxInstanceMessageBytes = qsizetype(1) << 20;

// The paths in order, as many whole ones as fit in one message.
QByteArray EncodeInstanceMessage(const QStringList& paths);
// The absolute, valid UTF-8 paths of a whole message; nothing for one that is too long or
// was cut off inside a path. Takes any bytes.
std::optional<QStringList> DecodeInstanceMessage(const QByteArray& message);
// The paths that name a regular file or a folder; a pipe or a device would block whoever
// reads it, and a missing name opens nothing.
QStringList OpenablePaths(const QStringList& paths);

} // namespace talvo
