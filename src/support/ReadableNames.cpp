#include "support/ReadableNames.h"

#include <cstdint>

namespace talvo {

namespace {

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The character that starts at text[at], and its length in bytes; kNoCharacter when the
// bytes there are no valid UTF-8 (overlong forms and surrogates included).
char32_t DecodeAt(const QByteArray& text, qsizetype at, int& length) {
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return kNoCharacter;
    static constexpr uint8_t kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t character = lead & kLeadMasks[length];
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(byte(at + i)))
            return kNoCharacter;
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallest[length] || character > 0x10FFFF || surrogate)
        return kNoCharacter;
    return character;
}

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

QString Escaped(uint32_t value) {
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString ReadableName(const QByteArray& localName) {
    QString shown;
    shown.reserve(localName.size());
    for (qsizetype at = 0; at < localName.size();) {
        int length = 0;
        const char32_t character = DecodeAt(localName, at, length);
        if (character == kNoCharacter) {
            shown += Escaped(static_cast<uint8_t>(localName[at]));
            ++at;
            continue;
        }
        if (IsControl(character))
            shown += Escaped(character);
        else
            shown += QString::fromUcs4(&character, 1);
        at += length;
    }
    return shown;
}

} // namespace talvo
