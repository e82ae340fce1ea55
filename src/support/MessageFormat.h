#pragma once
// Placeholder formatting of message texts: "%s", "%d", "%0:s", "%-8s", "%.2f", "%x",
// "%%". A placeholder without a matching argument is left as it stands, so a message
// text from a language file can never make formatting fail. A text argument shows the
// escaped bytes of a file name readably (FileNameBytes.h).
#include <QString>
#include <QVariantList>

namespace talvo {

QString FormatMessage(const QString& pattern, const QVariantList& args);

} // namespace talvo
