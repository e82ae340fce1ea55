#pragma once
// File names on Linux are bytes, and libraries ripped on other systems hold names that are
// not UTF-8 ("Caf\xe9.mp3" in Latin-1). Such a name is held as text in which each byte of
// an invalid UTF-8 sequence is a lone surrogate U+DC80 + byte (the "surrogate escape"), so
// that the file is found again by exactly its bytes; valid UTF-8 reads as itself. Qt's own
// file classes cannot take such a text: paths that may hold one are opened through these
// bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace talvo {

// A name or path as the system gives it, invalid bytes escaped.
QString DecodeFileName(QByteArrayView bytes);
// The exact bytes of a decoded name or path. A lone surrogate that stands for no byte (text
// from elsewhere) becomes U+FFFD.
QByteArray EncodeFileName(QStringView name);
bool HasEscapedBytes(QStringView text);

// The name as the UTF-16 file systems of removable drives can hold it: each escaped byte
// read as Windows-1252, as Latin-1 where that has no character ("Caf\xe9" -> "Café").
QString Windows1252Name(const QString& name);
// The text as a person reads it in a log, a report or a terminal: each escaped byte
// written "\xE9".
QString ReadableName(const QString& text);

// The form of a text in the files the program writes (project files, settings), which are
// UTF-8 and cannot hold a lone surrogate: an escaped byte is written "{#xE9}", and a "{"
// that begins "{#x" is written "{#x7B}" so that it reads back as itself. Any other text is
// written unchanged, so files without these forms read as they always did.
QString StoredText(const QString& text);
QString TextFromStored(const QString& stored);

} // namespace talvo
