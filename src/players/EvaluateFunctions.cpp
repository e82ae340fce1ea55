/*
 * Applies the functions of test expressions from a table where each entry is either a function of
 * one number or a reader of its whole argument. The bracket step finds a name at the end of the
 * text before "(" and passes it the value between the brackets. ApplyFunction splits that value at
 * its first comma, evaluates and parses the first part, and then calls the entry. Numeric entries
 * give an empty text when the first part is not a number. Functions that need the part after the
 * comma evaluate it themselves.
 */
#include "players/EvaluateFunctions.h"

#include "players/EvaluatePart.h"
#include "players/EvaluateValues.h"
#include "support/TextUtils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace talvo {

namespace {

// Filled once by ApplyFunction. x is empty when xText does not read as a number, and rest stays
// unevaluated.
struct Argument {
    QString text;  // everything between the brackets
    QString xText; // its first part (up to the first ","), evaluated
    std::optional<double> x;
    QString rest; // after the first ","
};

// A profile may ask for any number of digits; a text of millions of zeros helps no one.
constexpr qint64 kMaxFormatDigits = 64;
// Beyond this many steps of ten every double has become 0 or infinite.
constexpr qint64 kMaxDecimalShift = 100000;

// 16 gives "4", while 15 gives "square root of " followed by the whole text between the brackets.
QString WholeSquareRoot(const Argument& a) {
    if (!a.x)
        return QString();
    const double root = std::sqrt(*a.x);
    if (std::isfinite(root) && root == std::trunc(root))
        return FormatNumber(root);
    return QStringLiteral("square root of ") + a.text;
}

// Steps by ten once per place and stops early at 0 or infinity, so a huge shift ends quickly.
double ShiftDecimals(double x, qint64 places) {
    for (qint64 i = 0; i < std::abs(places) && x != 0 && std::isfinite(x); ++i)
        x = places > 0 ? x * 10 : x / 10;
    return x;
}

// Only an exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor
// is -3, which is odd, so the result is -2.
double RoundHalfToEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction != 0.5)
        return fraction < 0.5 ? floor : floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// ROUND(125, -1) shifts to 12.5, rounds it to 12, and shifts back to 120. The places must evaluate
// to a whole number, or the result is empty.
QString Round(const Argument& a) {
    const std::optional<qint64> places = ParseWholeNumber(EvaluatePart(a.rest.trimmed()));
    if (!a.x || !places)
        return QString();
    const qint64 shift = std::clamp(*places, -kMaxDecimalShift, kMaxDecimalShift);
    return FormatNumber(ShiftDecimals(RoundHalfToEven(ShiftDecimals(*a.x, shift)), -shift));
}

// Zeros go after a minus sign, so that the result still reads as a number.
QString PadWithZeros(QString number, qsizetype width) {
    // Counting starts after a minus sign, so "-5" padded to width 3 becomes "-05".
    const qsizetype at = number.startsWith(u'-') ? 1 : 0;
    while (number.size() < width)
        number.insert(at, u'0');
    return number;
}

// The walk of AlphaNumIncrement, but a text without any letter or figure still counts:
// it gets a "1" in front, as the carry found nothing to stop at.
QString TextIncrement(const QString& text) {
    const QString result = AlphaNumIncrement(text);
    return result == text ? QStringLiteral("1") + text : result;
}

// The width is the length of the trimmed first part, so INC(009) adds 1 to 9 and pads the
// formatted result to three characters. A first part that is not a number takes the text walk
// instead.
QString Increment(const Argument& a) {
    const QString width = a.xText.trimmed();
    return a.x ? PadWithZeros(FormatNumber(*a.x + 1), width.size()) : TextIncrement(a.xText);
}

QString Decrement(const Argument& a) {
    const QString width = a.xText.trimmed();
    return a.x ? PadWithZeros(FormatNumber(*a.x - 1), width.size()) : AlphaNumDecrement(a.xText);
}

// Reads the raw argument, not its evaluated first part. The extension keeps its dot and is
// lower-cased, and a last name without a dot gives empty.
QString FileExtension(const Argument& a) {
    const QString name =
        a.text.mid(std::max(a.text.lastIndexOf(u'\\'), a.text.lastIndexOf(u'/')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : AsciiLower(name.mid(dot));
}

// Values whose whole part lies beyond about 9.2e18 give empty, as they do not fit a qint64. 255
// with 4 digits gives "00FFh", and a minus sign goes before the zeros.
QString Hexadecimal(double x, int digits) {
    const double whole = std::trunc(x);
    if (!std::isfinite(whole) || std::abs(whole) >= 9.2e18)
        return QString();
    const qint64 value = qint64(whole);
    const QString hex = QString::number(value < 0 ? -value : value, 16).toUpper();
    return (value < 0 ? QStringLiteral("-") : QString()) + hex.rightJustified(digits, u'0') + u'h';
}

QLocale UserLocale(bool groupDigits) {
    QLocale locale;
    locale.setNumberOptions(groupDigits ? QLocale::DefaultNumberOptions
                                        : QLocale::OmitGroupSeparator);
    return locale;
}

// digits < 0: none given.
QString FormatAs(QChar form, double x, int digits) {
    const int count = std::max(digits, 0);
    switch (form.unicode()) {
    case 'E':
        return UserLocale(false).toString(x, 'E', count);
    case 'F':
        return UserLocale(false).toString(x, 'f', count);
    case 'G':
        return UserLocale(false).toString(x, 'g',
                                          digits > 0 ? digits : QLocale::FloatingPointShortest);
    case 'M':
        return UserLocale(true).toCurrencyString(x, QString(), digits);
    case 'N':
        return UserLocale(true).toString(x, 'f', count);
    case 'T':
        return TruthText(x > 0);
    case 'X':
        return Hexadecimal(x, count);
    case 'Y':
        return x > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return QString();
    }
}

// FORMAT(255, X4) evaluates " X4" to "X4". The form is the upper-cased first character, and digits
// are read from the rest and clamped to 0..64, or -1 when none are given.
QString Format(const Argument& a) {
    const QString spec = EvaluatePart(a.rest.trimmed()).trimmed();
    if (!a.x || spec.isEmpty())
        return QString();
    const std::optional<qint64> count = ParseWholeNumber(spec.mid(1));
    const int digits = count ? int(std::clamp(*count, qint64(0), kMaxFormatDigits)) : -1;
    return FormatAs(AsciiUpper(spec.left(1)).at(0), *a.x, digits);
}

} // namespace

// Either a function of one number (numeric) or one that reads its argument itself.
struct ExpressionFunction {
    QStringView name;
    double (*numeric)(double);
    QString (*apply)(const Argument&);
};

namespace {

using Numeric = double (*)(double);

// ApplyFunction calls numeric whenever it is set; otherwise apply is used.
const ExpressionFunction kFunctions[] = {
    {QStringView(u"SQRT"), Numeric([](double x) { return std::sqrt(x); }), nullptr},
    {QStringView(u"SQRTI"), nullptr, WholeSquareRoot},
    {QStringView(u"SQR"), Numeric([](double x) { return x * x; }), nullptr},
    {QStringView(u"SIN"), Numeric([](double x) { return std::sin(x); }), nullptr},
    {QStringView(u"COS"), Numeric([](double x) { return std::cos(x); }), nullptr},
    {QStringView(u"TAN"), Numeric([](double x) { return std::sin(x) / std::cos(x); }), nullptr},
    {QStringView(u"ABS"), Numeric([](double x) { return std::abs(x); }), nullptr},
    {QStringView(u"EXP"), Numeric([](double x) { return std::exp(x); }), nullptr},
    {QStringView(u"LOG"), Numeric([](double x) { return std::log(x) / std::log(10.0); }), nullptr},
    {QStringView(u"LN"), Numeric([](double x) { return std::log(x); }), nullptr},
    {QStringView(u"ROUND"), nullptr, Round},
    {QStringView(u"INC"), nullptr, Increment},
    {QStringView(u"DEC"), nullptr, Decrement},
    {QStringView(u"FILEEXT"), nullptr, FileExtension},
    {QStringView(u"FORMAT"), nullptr, Format},
};

} // namespace

// Matching looks only at the end of the text, so the name need not stand alone as a word before
// the bracket.
const ExpressionFunction* FunctionNameAtEnd(QStringView text) {
    for (const ExpressionFunction& function : kFunctions) {
        const qsizetype length = function.name.size();
        if (text.size() >= length && CompareText(text.last(length), function.name) == 0)
            return &function;
    }
    return nullptr;
}

qsizetype FunctionNameLength(const ExpressionFunction& function) {
    return function.name.size();
}

// For "255, X4", xText is "255", x is 255, and rest is " X4".
QString ApplyFunction(const ExpressionFunction& function, const QString& argument) {
    Argument a;
    a.text = argument;
    const qsizetype comma = argument.indexOf(u',');
    a.xText =
        EvaluatePart(QStringView(argument).first(comma < 0 ? argument.size() : comma).trimmed());
    a.x = ParseNumber(a.xText);
    a.rest = comma < 0 ? QString() : argument.mid(comma + 1);
    if (!function.numeric)
        return function.apply(a);
    return a.x ? FormatNumber(function.numeric(*a.x)) : QString();
}

} // namespace talvo
