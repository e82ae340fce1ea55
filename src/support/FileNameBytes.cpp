/*
 * Converts file-name bytes to text and back without loss. Decoding keeps each well-formed UTF-8
 * sequence and turns every other byte of 0x80 or more into the lone surrogate kEscapeBase + byte;
 * encoding turns each such surrogate back into its byte. Windows1252Name and ReadableName rewrite
 * only those escapes, through WithEscapesAs. StoredText and TextFromStored swap the escapes for
 * "{#xHH}" forms and back, so that escaped names survive in UTF-8 files.
 */
#include "support/FileNameBytes.h"

#include <optional>

namespace talvo {

namespace {

// Escapes run from U+DC80 to U+DCFF, one for each byte from 0x80 to 0xFF.
constexpr char16_t kEscapeBase = 0xDC00; // + the byte; bytes below 0x80 are ASCII, never escaped
constexpr char16_t kFirstEscape = kEscapeBase + 0x80;
constexpr char16_t kLastEscape = kEscapeBase + 0xFF;
constexpr char16_t kReplacement = 0xFFFD;
const QString kStoredPrefix = QStringLiteral("{#x");
constexpr qsizetype kStoredLength = 6; // "{#xE9}"
constexpr uchar kStoredBrace = 0x7B;   // "{"

bool IsEscape(char16_t unit) {
    return unit >= kFirstEscape && unit <= kLastEscape;
}

uchar EscapedByte(char16_t unit) {
    return uchar(unit - kEscapeBase);
}

// The lead bytes of multi-byte sequences: their marker bits, the sequence's length and the
// smallest code point it may carry (anything less is an overlong form).
struct LeadByte {
    uchar mask;
    uchar marker;
    int length;
    char32_t smallest;
};
// Each entry is tested as lead & mask == marker: 0xC3 & 0xE0 is 0xC0, a two-byte lead.
// Continuation bytes 0x80 to 0xBF and bytes from 0xF8 up match no entry.
constexpr LeadByte kLeadBytes[] = {
    {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The length of the well-formed UTF-8 sequence at bytes[i] (no overlong form, no
// surrogate, nothing above U+10FFFF) and its code point; 0 when there is none.
int ValidSequence(QByteArrayView bytes, qsizetype i, char32_t& codePoint) {
    const auto lead = uchar(bytes[i]);
    for (const LeadByte& kind : kLeadBytes) {
        if ((lead & kind.mask) != kind.marker)
            continue;
        if (i + kind.length > bytes.size())
            return 0;
        // Keeps the payload bits of the lead byte, and each trail byte adds six more: C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so the length is 2. The overlong C0
        // 80 gives 0 and is refused.
        codePoint = lead & uchar(~kind.mask);
        for (int k = 1; k < kind.length; ++k) {
            const auto trail = uchar(bytes[i + k]);
            if ((trail & 0xC0) != 0x80)
                return 0;
            codePoint = (codePoint << 6) | (trail & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const bool fits = codePoint >= kind.smallest && codePoint <= 0x10FFFF && !surrogate;
        return fits ? kind.length : 0;
    }
    return 0;
}

// Windows-1252 where it differs from Latin-1: bytes 0x80 to 0x9F; 0 where it has none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Windows1252(uchar byte) {
    // The table is indexed only for bytes 0x80 to 0x9F, which escapes never go below; a byte from
    // 0xA0 up, or a table entry of 0, reads as the same Latin-1 code point, so 0xE9 gives U+00E9.
    const char16_t mapped = byte < 0xA0 ? kWindows1252High[byte - 0x80] : 0;
    return mapped != 0 ? mapped : char16_t(byte);
}

QString Hex(uchar byte) {
    // Two upper-case digits, zero-padded: 0x7 gives "07".
    return QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0')).toUpper();
}

// Each escaped byte replaced by what form makes of it.
template <class Form> QString WithEscapesAs(const QString& text, Form form) {
    // A text with no escape is handed back as it is, with nothing built.
    if (!HasEscapedBytes(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (IsEscape(c.unicode()))
            out += form(EscapedByte(c.unicode()));
        else
            out += c;
    }
    return out;
}

// Accepts upper-case digits only, matching what Hex writes, so "{#xe9}" is not taken as a stored
// form.
int UpperHexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The byte a stored form at text[i] stands for, if it is one.
std::optional<uchar> StoredByteAt(QStringView text, qsizetype i) {
    if (i + kStoredLength > text.size() || !text.sliced(i).startsWith(kStoredPrefix) ||
        text[i + kStoredLength - 1] != u'}')
        return std::nullopt;
    const int high = UpperHexDigit(text[i + 3]);
    const int low = UpperHexDigit(text[i + 4]);
    if (high < 0 || low < 0)
        return std::nullopt;
    const auto byte = uchar(high * 16 + low);
    // Stored forms stand only for escaped bytes (0x80 and up) or for "{"; "{#x41}" stays literal
    // text.
    if (byte != kStoredBrace && byte < 0x80)
        return std::nullopt;
    return byte;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes) {
    // Never more units than bytes: written in place, without a check for room per unit.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = uchar(bytes[i]);
        char32_t codePoint = byte;
        // Each byte yields at most one unit: 1 to 3 bytes make one unit and 4 bytes make a pair.
        // For "Caf\xe9", 0xE9 looks like a three-byte lead, but only one byte is left, so it
        // becomes U+DCE9.
        const int length = byte < 0x80 ? 1 : ValidSequence(bytes, i, codePoint);
        if (length == 0) {
            *out++ = char16_t(kEscapeBase + byte);
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
        } else {
            *out++ = char16_t(codePoint);
        }
        i += length;
    }
    text.truncate(out - start);
    return text;
}

QByteArray EncodeFileName(QStringView name) {
    // Escapes are lone surrogates, so a valid UTF-16 name has none and is encoded whole.
    if (name.isValidUtf16())
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    QString run; // the units between escapes, encoded together
    const auto flush = [&] {
        bytes += run.toUtf8();
        run.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                          QChar::isLowSurrogate(name[i + 1].unicode());
        // A proper surrogate pair is kept together in the run, so it encodes as one four-byte
        // character.
        if (pair) {
            run += name.sliced(i, 2);
            ++i;
        } else if (IsEscape(unit)) {
            // The pending run is written first so the bytes stay in order: "Caf" + U+DCE9 gives
            // "Caf" and then the single byte 0xE9.
            flush();
            bytes += char(EscapedByte(unit));
        } else {
            // A lone surrogate outside the escape range stands for no byte and becomes U+FFFD.
            run += QChar::isSurrogate(unit) ? QChar(kReplacement) : QChar(unit);
        }
    }
    flush();
    return bytes;
}

bool HasEscapedBytes(QStringView text) {
    for (const QChar c : text)
        if (IsEscape(c.unicode()))
            return true;
    return false;
}

QString Windows1252Name(const QString& name) {
    return WithEscapesAs(name, [](uchar byte) { return QString(QChar(Windows1252(byte))); });
}

QString ReadableName(const QString& text) {
    return WithEscapesAs(text, [](uchar byte) { return QStringLiteral("\\x") + Hex(byte); });
}

QString StoredText(const QString& text) {
    // Texts with neither an escape nor "{#x" come back unchanged.
    if (!HasEscapedBytes(text) && !text.contains(kStoredPrefix))
        return text;
    QString out;
    out.reserve(text.size());
    // A literal "{#x41}" is written as "{#x7B}#x41}": only its brace is replaced, and the rest is
    // copied as it is.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (IsEscape(unit))
            out += kStoredPrefix + Hex(EscapedByte(unit)) + u'}';
        else if (QStringView(text).sliced(i).startsWith(kStoredPrefix))
            out += kStoredPrefix + Hex(kStoredBrace) + u'}';
        else
            out += QChar(unit);
    }
    return out;
}

QString TextFromStored(const QString& stored) {
    if (!stored.contains(kStoredPrefix))
        return stored;
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size();) {
        // Reading "{#x7B}#x41}" back, the first form gives "{" and the remaining "#x41}" is no
        // form, so it is copied unit by unit, restoring "{#x41}".
        const std::optional<uchar> byte = StoredByteAt(stored, i);
        if (!byte) {
            text += stored[i++];
            continue;
        }
        text += *byte == kStoredBrace ? QChar(u'{') : QChar(char16_t(kEscapeBase + *byte));
        i += kStoredLength;
    }
    return text;
}

} // namespace talvo
