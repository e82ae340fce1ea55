#include "support/ReadableNames.h"

#include "support/FileNameBytes.h"

namespace talvo {

namespace {

bool IsControl(char16_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

} // namespace

QString ReadableLocalName(const QByteArray& localName) {
    // The bytes that are no UTF-8 are written out first; what is left is text.
    const QString name = ReadableName(DecodeFileName(localName));
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (IsControl(c.unicode()))
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += c;
    }
    return shown;
}

} // namespace talvo
