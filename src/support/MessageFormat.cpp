/*
 * Expands printf-like placeholders in a message pattern from a list of QVariant arguments.
 * FormatMessage copies plain text in runs, turns "%%" into one percent sign and hands every other
 * "%" to ParsePlaceholder. A parsed placeholder takes its argument by explicit index or by a
 * running counter, Convert renders it, and width padding is applied last. A "%" that does not
 * parse, or whose index has no argument, is copied as a literal character and scanning goes on
 * right after it.
 */
#include "support/MessageFormat.h"

#include "support/FileNameBytes.h"

#include <QLocale>

namespace talvo {

namespace {

// Filled by ParsePlaceholder; -1 in width or precision means "not given", and Convert then picks a
// default precision for each type.
struct Placeholder {
    int index = -1; // explicit "%n:" index, or -1
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    QChar type;
    qsizetype end = 0; // position after the placeholder
};

// Advances pos past the digits and returns their value, or -1 when no digit is there or the value
// passes 9999; on overflow pos stays on a digit, so the type check in ParsePlaceholder then fails.
// Example: "12s" read from 0 gives 12 with pos 2.
int ReadNumber(const QString& s, qsizetype& pos) {
    int value = -1;
    while (pos < s.size() && s[pos].isDigit()) {
        value = (value < 0 ? 0 : value * 10) + s[pos].digitValue();
        if (value > 9999)
            return -1;
        ++pos;
    }
    return value;
}

bool ParsePlaceholder(const QString& s, qsizetype start, Placeholder& p) {
    qsizetype pos = start + 1;
    qsizetype mark = pos;
    const int first = ReadNumber(s, pos);
    // Only a number followed by ':' is an index; otherwise pos rewinds so the same digits are read
    // again as the width: "%8s" gives width 8, while "%1:8s" gives index 1 and width 8.
    if (first >= 0 && pos < s.size() && s[pos] == u':') {
        p.index = first;
        ++pos;
    } else {
        pos = mark;
    }
    if (pos < s.size() && s[pos] == u'-') {
        p.leftAlign = true;
        ++pos;
    }
    p.width = ReadNumber(s, pos);
    if (pos < s.size() && s[pos] == u'.') {
        ++pos;
        p.precision = ReadNumber(s, pos);
    }
    // A pattern that ends inside a placeholder, such as a trailing "%-5", yields no placeholder.
    if (pos >= s.size())
        return false;
    p.type = s[pos].toLower();
    p.end = pos + 1;
    // The type is lower-cased first, so "%S" and "%D" are accepted as well.
    return QStringLiteral("sdufgenx").contains(p.type);
}

QString Convert(const Placeholder& p, const QVariant& arg) {
    const QLocale locale;
    switch (p.type.unicode()) {
    case 'd':
    case 'u': {
        // Precision pads on the left with zeros: 7 with "%.3d" gives "007".
        QString digits = QString::number(arg.toLongLong());
        if (p.precision > 0 && digits.size() < p.precision)
            digits = digits.rightJustified(p.precision, u'0');
        return digits;
    }
    case 'x':
        return QString::number(arg.toULongLong(), 16).toUpper();
    case 'f':
        return QString::number(arg.toDouble(), 'f', p.precision < 0 ? 2 : p.precision);
    case 'n':
        return locale.toString(arg.toDouble(), 'f', p.precision < 0 ? 2 : p.precision);
    case 'e':
        return QString::number(arg.toDouble(), 'e', p.precision < 0 ? 15 : p.precision);
    case 'g':
        return QString::number(arg.toDouble(), 'g', p.precision < 0 ? 15 : p.precision);
    // Only 's' reaches this branch; precision cuts the text, so "%.3s" with "abcdef" gives "abc".
    default: {
        // A file name in no valid UTF-8 can be shown, but not as it is.
        const QString text = ReadableName(arg.toString());
        return p.precision >= 0 ? text.left(p.precision) : text;
    }
    }
}

} // namespace

QString FormatMessage(const QString& pattern, const QVariantList& args) {
    QString out;
    out.reserve(pattern.size());
    // Argument for a placeholder without an index; every placeholder moves it to the argument
    // after the one just used, so "%1:s %s" takes arguments 1 and then 2.
    int next = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c != u'%') {
            // The text up to the next placeholder, at once.
            qsizetype end = pattern.indexOf(u'%', i);
            if (end < 0)
                end = pattern.size();
            out += QStringView(pattern).mid(i, end - i);
            i = end;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        Placeholder p;
        const int index = ParsePlaceholder(pattern, i, p) ? (p.index >= 0 ? p.index : next) : -1;
        // Only the "%" is emitted here; the rest of the would-be placeholder is then copied as
        // ordinary text.
        if (index < 0 || index >= args.size()) {
            out += c;
            ++i;
            continue;
        }
        next = index + 1;
        QString text = Convert(p, args[index]);
        // Padding uses spaces and only lengthens: text longer than the width is never cut.
        if (p.width > text.size())
            text = p.leftAlign ? text.leftJustified(p.width) : text.rightJustified(p.width);
        out += text;
        i = p.end;
    }
    return out;
}

} // namespace talvo
