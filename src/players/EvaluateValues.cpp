#include "players/EvaluateValues.h"

#include "support/TextUtils.h"

#include <QVarLengthArray>
#include <cmath>
#include <cstdlib>

namespace talvo {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype SkipDigits(QStringView text, qsizetype at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

qsizetype SkipSign(QStringView text, qsizetype at) {
    return at < text.size() && (text[at] == u'+' || text[at] == u'-') ? at + 1 : at;
}

// The end of a number that starts at 'at', or -1 when the digits there do not form one.
qsizetype NumberEnd(QStringView text, qsizetype at) {
    const qsizetype digits = SkipSign(text, at);
    at = SkipDigits(text, digits);
    if (at == digits)
        return -1;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fraction = at + 1;
        at = SkipDigits(text, fraction);
        if (at == fraction)
            return -1;
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const qsizetype exponent = SkipSign(text, at + 1);
        at = SkipDigits(text, exponent);
        if (at == exponent)
            return -1;
    }
    return at;
}

} // namespace

std::optional<double> ParseNumber(QStringView text) {
    if (text.isEmpty())
        return 0.0;
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    if (NumberEnd(text, start) != text.size())
        return std::nullopt;
    // Only ASCII is left, so the C library reads it the same in every locale; an exponent
    // beyond the range of a double gives an infinity, which the formatting then names.
    QVarLengthArray<char, 64> digits;
    for (qsizetype i = start; i < text.size(); ++i)
        digits.append(char(text[i].unicode()));
    digits.append('\0');
    return std::strtod(digits.constData(), nullptr);
}

QString FormatNumber(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString text = QString::asprintf("%.6f", value);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value rounds to "-0", which reads as a different number than 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString TruthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString Unquoted(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(u'\'') || !trimmed.endsWith(u'\''))
        return text.toString();
    const QStringView inner = trimmed.sliced(1, trimmed.size() - 2);
    QString result;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != u'\'') {
            result += inner[i];
            continue;
        }
        if (i + 1 >= inner.size() || inner[i + 1] != u'\'')
            return text.toString(); // a lone quote inside: not one quoted text
        result += u'\'';
        ++i;
    }
    return result;
}

bool IsTrueValue(QStringView value) {
    const QStringView trimmed = value.trimmed();
    if (trimmed == QLatin1String("True"))
        return true;
    const std::optional<double> number = ParseNumber(trimmed);
    return number && *number > 0;
}

int CompareEvaluated(QStringView a, QStringView b) {
    const std::optional<double> numberA = ParseNumber(a);
    const std::optional<double> numberB = ParseNumber(b);
    if (numberA && numberB)
        return *numberA < *numberB ? -1 : (*numberA > *numberB ? 1 : 0);
    return CompareText(Unquoted(a), Unquoted(b));
}

} // namespace talvo
