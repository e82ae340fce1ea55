/*
 * Text helpers that compare and search with ASCII-only case folding, split texts into trimmed
 * tokens, count with letters and figures as digits, parse whole numbers, and turn simple HTML and
 * character references into plain text. CompareText is the base of the case-insensitive functions:
 * SameText, IndexOfText, ContainsText and ReplaceText build on it, and ReplaceRepeated and
 * CollapseSpaces build on those. The token splitters trim the text first and leave the remainder
 * in their in/out argument, so repeated calls walk a list one item at a time, as NthToken does.
 * Besides the patterns and the table built on first use, no function keeps state between calls.
 */
#include "support/TextUtils.h"

#include <algorithm>
#include <vector>

#include <QHash>
#include <QRegularExpression>

namespace talvo {

namespace {

// Uses QChar::isSpace, the same test that trimmed() applies, on one end only.
QString LeftTrimmed(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

QString RightTrimmed(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// An empty separator never occurs, so it never splits.
qsizetype FindSeparator(const QString& text, const QString& separator) {
    return separator.isEmpty() ? -1 : text.indexOf(separator);
}

qsizetype FindLastSeparator(const QString& text, const QString& separator) {
    return separator.isEmpty() ? -1 : text.lastIndexOf(separator);
}

// Compares needle.size() characters at pos; mid clips at the end of haystack, so a shorter tail
// differs in size and never matches.
bool SameTextAt(const QString& haystack, qsizetype pos, const QString& needle) {
    return SameText(QStringView(haystack).mid(pos, needle.size()), needle);
}

// One step of the letter-and-figure counting: the character after (or before) c, and
// whether c wrapped round so the carry (or borrow) goes on to the previous character.
struct DigitStep {
    QChar result;
    bool wrapped;
};

// Only ASCII figures and letters count as digits; the counting functions pass over every other
// character.
bool IsAlphaNumDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Classifies by range: anything up to '9' is a figure, anything up to 'Z' a capital, and anything
// else a small letter. This holds only for characters that IsAlphaNumDigit accepts.
QChar FirstDigitOfKind(QChar c) {
    if (c <= u'9')
        return u'0';
    return c <= u'Z' ? u'A' : u'a';
}

QChar LastDigitOfKind(QChar c) {
    if (c <= u'9')
        return u'9';
    return c <= u'Z' ? u'Z' : u'z';
}

// '9' gives '0', 'Z' gives 'A' and 'z' gives 'a', each with a carry; any other digit steps to the
// next code unit.
DigitStep StepUp(QChar c) {
    if (c == LastDigitOfKind(c))
        return {FirstDigitOfKind(c), true};
    return {QChar(c.unicode() + 1), false};
}

DigitStep StepDown(QChar c) {
    if (c == FirstDigitOfKind(c))
        return {LastDigitOfKind(c), true};
    return {QChar(c.unicode() - 1), false};
}

} // namespace

bool IsAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString AsciiLower(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = AsciiLower(c);
    return result;
}

QString AsciiUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = AsciiUpper(c);
    return result;
}

// Equal code units skip the folding, and differing ones are compared after AsciiUpper, so letters
// outside ASCII must match exactly. The order follows the upper-case codes, so '_' (0x5F) sorts
// after both 'a' and 'A'. A text that is a prefix of the other sorts first.
int CompareText(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        const char16_t x = AsciiUpper(a[i]).unicode();
        const char16_t y = AsciiUpper(b[i]).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(QStringView a, QStringView b) {
    // The size test spares the scan when the lengths differ.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// Texts that differ only in ASCII case give the same key: "abc" and "ABC" both give "ABC".
QString TextKey(const QString& text) {
    return AsciiUpper(text);
}

// A plain scan from left to right, one comparison per position; a negative from starts at 0. An
// empty needle is found at the start position whenever that lies within the text.
int IndexOfText(const QString& haystack, const QString& needle, int from) {
    const qsizetype start = qMax(from, 0);
    for (qsizetype pos = start; pos + needle.size() <= haystack.size(); ++pos) {
        if (SameTextAt(haystack, pos, needle))
            return int(pos);
    }
    return -1;
}

bool ContainsText(const QString& haystack, const QString& needle) {
    return IndexOfText(haystack, needle) >= 0;
}

QString ReplaceText(const QString& text, const QString& search, const QString& replacement) {
    // An empty search would match at every place, so the text comes back unchanged.
    if (search.isEmpty())
        return text;
    QString result;
    int pos = 0;
    // Searching resumes behind each replaced occurrence, so inserted text is never searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (int found = IndexOfText(text, search); found >= 0;
         found = IndexOfText(text, search, pos)) {
        result += QStringView(text).mid(pos, found - pos);
        result += replacement;
        pos = found + int(search.size());
    }
    result += QStringView(text).mid(pos);
    return result;
}

QString JoinWith(const QString& a, const QString& separator, const QString& b) {
    // The separator appears only between two non-empty texts; when either is empty, the other is
    // returned.
    if (b.isEmpty())
        return a;
    if (a.isEmpty())
        return b;
    return a + separator + b;
}

QString AppendWith(const QString& a, const QString& separator, const QString& b) {
    // Unlike JoinWith, an empty a still gets the separator: "", ", " and "x" give ", x".
    return b.isEmpty() ? a : a + separator + b;
}

QString FirstToken(const QString& separator, const QString& text) {
    QString rest = text;
    return SplitFirstToken(separator, rest);
}

QString SplitFirstToken(const QString& separator, QString& text) {
    // Both sides of the separator are trimmed. Without a separator, the whole trimmed text is the
    // token and text becomes empty. For example, "," on " a , b , c " returns "a" and leaves "b ,
    // c" in text.
    const QString trimmed = text.trimmed();
    const qsizetype pos = FindSeparator(trimmed, separator);
    if (pos < 0) {
        text.clear();
        return trimmed;
    }
    text = LeftTrimmed(trimmed.mid(pos + separator.size()));
    return RightTrimmed(trimmed.left(pos));
}

QString SplitLastToken(const QString& separator, QString& text) {
    // Mirrors SplitFirstToken but works from the last separator: "," on "a,b,c" returns "c" and
    // leaves "a,b" in text.
    const QString trimmed = text.trimmed();
    const qsizetype pos = FindLastSeparator(trimmed, separator);
    if (pos < 0) {
        text.clear();
        return trimmed;
    }
    text = RightTrimmed(trimmed.left(pos));
    return LeftTrimmed(trimmed.mid(pos + separator.size()));
}

QString NthToken(const QString& separator, const QString& text, int n) {
    // n counts from 1 at the front and negative n from the back; 0 returns the whole text
    // untrimmed. Past the last token the result is empty: "," on "a,b" with n = 3 gives "".
    if (n == 0)
        return text;
    QString rest = text;
    QString token;
    for (int i = 0; i < qAbs(n); ++i)
        token = n > 0 ? SplitFirstToken(separator, rest) : SplitLastToken(separator, rest);
    return token;
}

QString CollapseSpaces(const QString& text) {
    // Trims the ends, then replaces double blanks until none is left, so any run of spaces inside
    // becomes one; tabs are left as they are.
    QString result = text.trimmed();
    ReplaceRepeated(result, QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

bool StartsWithText(const QString& prefix, const QString& text, bool ignoreCase) {
    // With ignoreCase, only ASCII letters are folded.
    if (text.size() < prefix.size())
        return false;
    if (ignoreCase)
        return SameTextAt(text, 0, prefix);
    return text.startsWith(prefix);
}

QString FormatSeq3(int value) {
    // The fast path for 0 to 999 builds the three figures directly: 7 gives "007" and 42 gives
    // "042"; larger values keep all their figures.
    if (value >= 0 && value <= 999) {
        const char16_t digits[3] = {char16_t(u'0' + value / 100), char16_t(u'0' + value / 10 % 10),
                                    char16_t(u'0' + value % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 3);
    }
    return QString::number(value).rightJustified(3, u'0');
}

// Counts like an odometer from the last figure or letter leftwards, skipping other characters,
// with each kind wrapping within itself: "A9" gives "B0", "Az" gives "Ba" and "a-9" gives "b-0".
QString AlphaNumIncrement(const QString& text) {
    QString result = text;
    QChar lastWrapped;
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (!IsAlphaNumDigit(result.at(i)))
            continue;
        const DigitStep step = StepUp(result.at(i));
        result[i] = step.result;
        if (!step.wrapped)
            return result;
        lastWrapped = step.result;
    }
    // The carry ran out of digits: a new leading digit of the kind that wrapped last, the
    // way 99 becomes 100. Text without any digit has nothing to count and stays as it is.
    if (lastWrapped.isNull())
        return result;
    // The new leading character is the first of the kind that wrapped last, except that figures
    // start at '1': "99" gives "100", "zz" gives "aaa" and "ZZ" gives "AAA".
    const QChar one = lastWrapped == u'0' ? u'1' : lastWrapped;
    return one + result;
}

QString AlphaNumDecrement(const QString& text) {
    // Borrows leftwards the same way but never shortens the text: "10" gives "09", "B0" gives "A9"
    // and "00" wraps to "99".
    QString result = text;
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (!IsAlphaNumDigit(result.at(i)))
            continue;
        const DigitStep step = StepDown(result.at(i));
        result[i] = step.result;
        if (!step.wrapped)
            break;
    }
    return result;
}

std::optional<qint64> ParseWholeNumber(const QString& text) {
    QString digits = text.trimmed();
    bool negative = false;
    // One sign may come before an optional "$" or "0x" hexadecimal prefix: "-$1F" gives -31.
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseSensitive) ||
               digits.startsWith(QLatin1String("0X"), Qt::CaseSensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // toLongLong alone would accept blanks and signs inside the digits.
    for (QChar c : digits)
        if (!(c >= u'0' && c <= u'9') &&
            !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    // An empty digit string, such as "0x" alone, gets through the loop and fails here, as does a
    // value beyond the qint64 range.
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

bool InOptionList(const QString& name, const QString& list) {
    // An empty list allows every name, and "0" allows none.
    if (list.isEmpty())
        return true;
    if (list == u"0")
        return false;
    QStringView bare(name);
    // One leading dot is ignored, so ".txt" and "txt" match the same entry.
    if (bare.startsWith(u'.'))
        bare = bare.mid(1);
    if (bare.isEmpty())
        return false;
    if (bare.contains(u';')) {
        // Such a name spans entries: compare it against the joined list.
        const QString entries = u';' + AsciiLower(list) + u';';
        return entries.contains(u';' + AsciiLower(bare.toString()) + u';');
    }
    // Otherwise each ';'-separated entry is compared whole, ignoring ASCII case. Entries are not
    // trimmed, so the list "a; b" holds " b" and not "b".
    for (QStringView entry : QStringView(list).tokenize(u';'))
        if (CompareText(entry, bare) == 0)
            return true;
    return false;
}

// An empty search would match everywhere, so nothing is done.
void ReplaceRepeated(QString& text, const QString& search, const QString& replacement) {
    if (search.isEmpty())
        return;
    // When the replacement brings the search text back, repeating would never end; one
    // pass is all that can be done.
    if (ContainsText(replacement, search)) {
        text = ReplaceText(text, search, replacement);
        return;
    }
    // Whole passes are repeated while the search text remains, so results that join up are
    // replaced again: four spaces, with "  " replaced by " ", become two and then one.
    while (ContainsText(text, search))
        text = ReplaceText(text, search, replacement);
}

// Writes each CR as "{#13}" and each LF as "{#10}" to keep a text on one line; UnescapeLineBreaks
// turns the marks back into line breaks.
QString EscapeLineBreaks(const QString& text) {
    QString result = text;
    result.replace(u'\r', QStringLiteral("{#13}"));
    result.replace(u'\n', QStringLiteral("{#10}"));
    return result;
}

QString UnescapeLineBreaks(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("{#13}"), QStringLiteral("\r"));
    result.replace(QStringLiteral("{#10}"), QStringLiteral("\n"));
    return result;
}

QString HtmlToPlainText(const QString& text) {
    // An innermost pair: the enclosed text holds no tag and no line break. The opening tag
    // is matched in lower case only; attributes follow the name after white space.
    static const std::vector<QRegularExpression> pairs = [] {
        std::vector<QRegularExpression> list;
        for (const char* tag : {"b", "i", "s", "u", "big", "small", "sub", "sup", "font"})
            list.emplace_back(
                QStringLiteral("<%1(?:\\s[^<>]*)?>([^<>\\r\\n]*)</%1>").arg(QLatin1String(tag)));
        return list;
    }();
    // Without '<' there is no tag, only references to decode.
    if (!text.contains(u'<'))
        return DecodeCharacterReferences(text);
    QString result = text;
    for (const QRegularExpression& pair : pairs) {
        // Each tag in list order is stripped until the text stops changing, so nested pairs of
        // that tag come off from the inside out: "<b><b>x</b></b>" takes two passes.
        for (QString previous; previous != result;) {
            previous = result;
            result.replace(pair, QStringLiteral("\\1"));
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    // ReplaceText matches these tags without regard to ASCII case; "<p>" and "</p>" each give a
    // blank line.
    result = ReplaceText(result, QStringLiteral("<br>"), crlf);
    result = ReplaceText(result, QStringLiteral("<p>"), crlf + crlf);
    result = ReplaceText(result, QStringLiteral("</p>"), crlf + crlf);
    // References are decoded last, so "&lt;b&gt;" ends up as the text "<b>" and is never taken for
    // a tag.
    return DecodeCharacterReferences(result);
}

QString DecodeCharacterReferences(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    // Matches a hexadecimal reference, a decimal one or one of six named ones; the closing ';' is
    // optional, so "&amp" also decodes.
    static const QRegularExpression reference(
        QStringLiteral("&(?:#[xX]([0-9a-fA-F]{1,6})|#([0-9]{1,7})|(amp|lt|gt|quot|apos|nbsp));?"));
    static const QHash<QString, QString> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                  {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    QString result;
    qsizetype done = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The text between matches is copied as it stands.
        result += QStringView(text).mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        if (!match.captured(3).isEmpty()) {
            result += named.value(match.captured(3));
            continue;
        }
        bool ok = false;
        const char32_t code = match.captured(1).isEmpty() ? match.captured(2).toUInt(&ok, 10)
                                                          : match.captured(1).toUInt(&ok, 16);
        // A code point of 0 or above U+10FFFF keeps the reference as written, while "&#65;" gives
        // "A".
        result +=
            ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : match.captured(0);
    }
    result += QStringView(text).mid(done);
    return result;
}

// Each name is compared exactly, with case.
bool IsOneOf(const QString& text, std::initializer_list<QLatin1StringView> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](QLatin1StringView name) { return text == name; });
}

} // namespace talvo
