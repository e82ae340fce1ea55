/*
 * Tests how file names made of raw bytes map to QString and back: valid UTF-8 decodes as itself,
 * and each other byte becomes the lone surrogate 0xDC00 plus that byte, so encoding gives back the
 * exact bytes. Further tests show how such escaped bytes appear on target names (read as
 * Windows-1252), to people (as \xHH) and in stored text (as {#xHH}, with a literal "{#x" escaped
 * in turn). Lone surrogates that stand for no byte encode as U+FFFD.
 */
#include "support/FileNameBytes.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

// Builds a string one code unit at a time, so it can hold lone surrogates that a string literal
// cannot.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

struct DecodeCase {
    const char* what;
    QByteArray bytes;
    QString text;
};

// For example, "\xe2\xc3\xa9" has a lead byte with no continuation bytes, so 0xE2 becomes 0xDCE2,
// while the valid "\xc3\xa9" that follows still decodes to é (0xE9); overlong forms, encoded
// surrogates and code points above U+10FFFF are escaped byte by byte.
TEST(FileNameBytesTest, DecodesValidUtf8AsItselfAndEscapesEveryOtherByte) {
    const DecodeCase cases[] = {
        {"ASCII", "Music/Album 1/01.mp3", QStringLiteral("Music/Album 1/01.mp3")},
        {"two-byte UTF-8", "Caf\xc3\xa9", QStringLiteral("Café")},
        {"four-byte UTF-8", "\xf0\x9f\x8e\xb5.mp3", QString::fromUtf8("\xf0\x9f\x8e\xb5.mp3")},
        {"a real U+FFFD stays", "a\xef\xbf\xbd", Units({u'a', 0xFFFD})},
        {"Latin-1 byte", "Caf\xe9.mp3", Units({u'C', u'a', u'f', 0xDCE9, u'.', u'm', u'p', u'3'})},
        {"lone continuation byte", "\x80", Units({0xDC80})},
        {"truncated at the end", "a\xe2\x82", Units({u'a', 0xDCE2, 0xDC82})},
        {"truncated before ASCII", "\xe2\x82x", Units({0xDCE2, 0xDC82, u'x'})},
        {"truncated before a valid sequence", "\xe2\xc3\xa9", Units({0xDCE2, 0xE9})},
        {"overlong slash", "\xc0\xaf", Units({0xDCC0, 0xDCAF})},
        {"overlong three bytes", "\xe0\x80\xaf", Units({0xDCE0, 0xDC80, 0xDCAF})},
        {"overlong four bytes", "\xf0\x80\x80\xaf", Units({0xDCF0, 0xDC80, 0xDC80, 0xDCAF})},
        {"encoded surrogate", "\xed\xa0\x80", Units({0xDCED, 0xDCA0, 0xDC80})},
        {"above U+10FFFF", "\xf4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"byte never in UTF-8", "\xff\xfe", Units({0xDCFF, 0xDCFE})},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString decoded = DecodeFileName(c.bytes);
        EXPECT_EQ(decoded, c.text);
        EXPECT_EQ(EncodeFileName(decoded), c.bytes);
        // Escaped bytes are exactly what leaves a decoded name as invalid UTF-16.
        EXPECT_EQ(HasEscapedBytes(decoded), !QStringView(decoded).isValidUtf16());
    }
}

TEST(FileNameBytesTest, LoneSurrogatesThatStandForNoByteAreEncodedAsReplacement) {
    // 0xD800 is a high surrogate, not an escape, and 0xDC41 would stand for the ASCII byte 0x41,
    // which always decodes as itself, so both become EF BF BD; a real surrogate pair after an
    // escape still encodes as four UTF-8 bytes.
    EXPECT_EQ(EncodeFileName(Units({u'x', 0xD800, u'y'})), QByteArray("x\xef\xbf\xbdy"));
    EXPECT_EQ(EncodeFileName(Units({0xDC41})), QByteArray("\xef\xbf\xbd"));
    EXPECT_EQ(EncodeFileName(Units({0xDCE9, 0xD83C, 0xDFB5})), QByteArray("\xe9\xf0\x9f\x8e\xb5"));
}

// 0x80, 0x8A and 0x9F read as €, Š and Ÿ; 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no Windows-1252
// character and become the code points with the same numbers; text with no escapes is unchanged.
TEST(FileNameBytesTest, EscapedBytesReadAsWindows1252OnTargets) {
    const struct {
        QString name;
        QString target;
    } cases[] = {
        {DecodeFileName("Caf\xe9.mp3"), QStringLiteral("Café.mp3")},
        {DecodeFileName("\x80 \x8a \x9f"), QStringLiteral("€ Š Ÿ")},
        {DecodeFileName("\x81\x8d\x8f\x90\x9d"), Units({0x81, 0x8D, 0x8F, 0x90, 0x9D})},
        {QStringLiteral("Café \u20ac.mp3"), QStringLiteral("Café \u20ac.mp3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(Windows1252Name(c.name), c.target);
        EXPECT_TRUE(QStringView(Windows1252Name(c.name)).isValidUtf16());
    }
}

TEST(FileNameBytesTest, PeopleReadEscapedBytesAsHexadecimal) {
    // Escaped bytes are shown as a backslash, x and two upper-case hex digits, so 0xE9 shows as
    // \xE9.
    EXPECT_EQ(ReadableName(DecodeFileName("/src/Caf\xe9/\x81.mp3")),
              QStringLiteral("/src/Caf\\xE9/\\x81.mp3"));
    EXPECT_EQ(ReadableName(QStringLiteral("/src/Café")), QStringLiteral("/src/Café"));
}

// The first case turns the escaped byte into {#xE9}, and the second shows that literal text
// already shaped like a stored form has its "{" stored as {#x7B}, so it reads back as text and not
// as a byte; other brace forms such as {#13} are left alone.
TEST(FileNameBytesTest, StoredTextRoundTripsAndLeavesOtherTextAlone) {
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {DecodeFileName("/src/Caf\xe9 | Album\\"), QStringLiteral("/src/Caf{#xE9} | Album\\")},
        {QStringLiteral("{#xE9}"), QStringLiteral("{#x7B}#xE9}")},
        {QStringLiteral("a {#x"), QStringLiteral("a {#x7B}#x")},
        {QStringLiteral("Notes{#13}{#10}more"), QStringLiteral("Notes{#13}{#10}more")},
        {QStringLiteral("{x} {#} #x"), QStringLiteral("{x} {#} #x")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(StoredText(c.text), c.stored);
        EXPECT_EQ(TextFromStored(c.stored), c.text);
    }
    // What earlier files may hold reads unchanged unless it is exactly a stored form.
    for (const QString& old : {QStringLiteral("{#xe9}"), QStringLiteral("{#x41}"),
                               QStringLiteral("{#xE9"), QStringLiteral("{#xZZ}")})
        EXPECT_EQ(TextFromStored(old), old);
}

} // namespace
} // namespace talvo
