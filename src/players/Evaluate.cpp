#include "players/Evaluate.h"

#include "players/EvaluateFunctions.h"
#include "players/EvaluateValues.h"
#include "support/TextUtils.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace talvo {

namespace {

enum class Op {
    And,
    Or,
    Not,
    In,
    Out,
    AtLeast,
    AtMost,
    Unequal,
    Greater,
    Less,
    Between,
    Within,
    Equal,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Factorial,
};

struct Operator {
    QLatin1StringView text;
    Op op;
};

// In the order they are looked for: the first rows bind loosest.
const Operator kOperators[] = {
    {QLatin1StringView(" AND "), Op::And},         {QLatin1StringView(" OR "), Op::Or},
    {QLatin1StringView("NOT "), Op::Not},          {QLatin1StringView(" IN "), Op::In},
    {QLatin1StringView(" OUT "), Op::Out},         {QLatin1StringView(">="), Op::AtLeast},
    {QLatin1StringView("<="), Op::AtMost},         {QLatin1StringView("<>"), Op::Unequal},
    {QLatin1StringView(">"), Op::Greater},         {QLatin1StringView("<"), Op::Less},
    {QLatin1StringView(" BETWEEN "), Op::Between}, {QLatin1StringView(" WITHIN "), Op::Within},
    {QLatin1StringView("="), Op::Equal},           {QLatin1StringView("+"), Op::Add},
    {QLatin1StringView("-"), Op::Subtract},        {QLatin1StringView("*"), Op::Multiply},
    {QLatin1StringView("/"), Op::Divide},          {QLatin1StringView("^"), Op::Power},
    {QLatin1StringView("!"), Op::Factorial},
};

const QString kPi = QStringLiteral("3.1415926535897932385");

// Every operator splits off a right side that is evaluated again, so a chain of
// thousands of operators would nest as deep; beyond this depth a part stays as written
// (and so is not "True") instead of running out of stack.
constexpr int kMaxNesting = 400;
thread_local int nesting = 0;

// Whole-number powers are multiplied out; beyond this many factors the library's power
// gives the same value without the wait.
constexpr double kMaxFactors = 1e6;

// A "+" or "-" at the very start, or after another arithmetic operator, is a sign.
bool IsSign(const QString& text, qsizetype at) {
    qsizetype before = at - 1;
    while (before >= 0 && text[before].isSpace())
        --before;
    return at == 0 || (before >= 0 && QStringLiteral("*+-/^").contains(text[before]));
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The start of the digits that end just before 'end'.
qsizetype DigitsStart(const QString& text, qsizetype end) {
    while (end > 0 && IsDigit(text[end - 1]))
        --end;
    return end;
}

// The sign of an exponent ("1.5E-3", "1.23E+03" as FORMAT writes it) belongs to its
// number: splitting there would turn every such number into two texts that are not.
bool IsExponentSign(const QString& upper, qsizetype at) {
    if (at < 2 || upper[at - 1] != u'E' || at + 1 >= upper.size() || !IsDigit(upper[at + 1]))
        return false;
    qsizetype start = DigitsStart(upper, at - 1);
    if (start == at - 1)
        return false;
    if (start > 1 && upper[start - 1] == u'.' && IsDigit(upper[start - 2]))
        start = DigitsStart(upper, start - 1);
    return start == 0 || !(upper[start - 1].isLetterOrNumber() || upper[start - 1] == u'.' ||
                           upper[start - 1] == u'_');
}

// The first occurrence outside single quotes; -1 when there is none.
qsizetype FindOperator(const QString& upper, const Operator& op) {
    const bool signs = op.op == Op::Add || op.op == Op::Subtract;
    qsizetype counted = 0;
    bool quoted = false;
    for (qsizetype at = upper.indexOf(op.text); at >= 0; at = upper.indexOf(op.text, at + 1)) {
        for (; counted < at; ++counted)
            if (upper[counted] == u'\'')
                quoted = !quoted;
        if (!quoted && !(signs && (IsSign(upper, at) || IsExponentSign(upper, at))))
            return at;
    }
    return -1;
}

QString ReplaceBrackets(QString text) {
    for (;;) {
        const qsizetype close = text.indexOf(u')');
        const qsizetype open = close < 0 ? -1 : text.lastIndexOf(u'(', close);
        if (open < 0)
            return text;
        QString before = text.left(open);
        QString value = EvaluateExpression(text.mid(open + 1, close - open - 1));
        if (const ExpressionFunction* function = FunctionNameAtEnd(before)) {
            value = ApplyFunction(*function, value);
            before = before.chopped(FunctionNameLength(*function)).trimmed();
        }
        text = before + value + text.mid(close + 1);
    }
}

QString ReplaceBars(QString text) {
    for (;;) {
        const qsizetype first = text.indexOf(u'|');
        const qsizetype second = first < 0 ? -1 : text.indexOf(u'|', first + 1);
        if (second < 0)
            return text;
        text = text.left(first) + EvaluateExpression(text.mid(first + 1, second - first - 1)) +
               text.mid(second + 1);
    }
}

double Power(double base, double exponent) {
    if (!std::isfinite(exponent) || exponent != std::trunc(exponent))
        return std::exp(std::log(base) * exponent);
    const double factors = std::abs(exponent);
    double product = 1;
    if (factors > kMaxFactors)
        product = std::pow(base, factors);
    else
        for (double i = 0; i < factors; ++i)
            product *= base;
    if (exponent >= 0)
        return product;
    return product == 0 ? 99999999 : 1 / product;
}

double Factorial(double value) {
    double product = 1;
    // Past 170! the product is infinite and stays so.
    for (double i = 2; i <= std::trunc(value) && std::isfinite(product); ++i)
        product *= i;
    return product;
}

// Nothing when the operator cannot be computed (sides that are not numbers, a division
// by zero, a factorial with a right side).
std::optional<QString> Arithmetic(Op op, const QString& left, const QString& right) {
    const std::optional<double> a = ParseNumber(EvaluateExpression(left));
    const std::optional<double> b = ParseNumber(EvaluateExpression(right));
    if (!a || !b)
        return std::nullopt;
    switch (op) {
    case Op::Add:
        return FormatNumber(*a + *b);
    case Op::Subtract:
        return FormatNumber(*a - *b);
    case Op::Multiply:
        return FormatNumber(*a * *b);
    case Op::Divide:
        return *b == 0 ? std::nullopt : std::optional(FormatNumber(*a / *b));
    case Op::Power:
        return FormatNumber(Power(*a, *b));
    default:
        return right.isEmpty() ? std::optional(FormatNumber(Factorial(*a))) : std::nullopt;
    }
}

bool InList(const QString& value, const QString& list) {
    for (const QString& item : list.split(u','))
        if (CompareValues(value, item.trimmed()) == 0)
            return true;
    return false;
}

// BETWEEN and WITHIN: bounds written "a,b".
bool InRange(const QString& value, const QString& bounds, bool inclusive) {
    const qsizetype comma = bounds.indexOf(u',');
    const QString low = comma < 0 ? bounds : bounds.left(comma).trimmed();
    const QString high = comma < 0 ? QString() : bounds.mid(comma + 1).trimmed();
    const int fromLow = CompareValues(value, low);
    const int fromHigh = CompareValues(value, high);
    return inclusive ? fromLow >= 0 && fromHigh <= 0 : fromLow > 0 && fromHigh < 0;
}

std::optional<QString> Compute(Op op, const QString& left, const QString& right) {
    switch (op) {
    case Op::And:
        return TruthText(IsTrueText(left) && IsTrueText(right));
    case Op::Or:
        return TruthText(IsTrueText(left) || IsTrueText(right));
    case Op::Not:
        return left.isEmpty() ? TruthText(!IsTrueText(right)) : QString();
    case Op::In:
        return TruthText(InList(left, right));
    case Op::Out:
        return TruthText(!InList(left, right));
    case Op::AtLeast:
        return TruthText(CompareValues(left, right) >= 0);
    case Op::AtMost:
        return TruthText(CompareValues(left, right) <= 0);
    case Op::Unequal:
        return TruthText(CompareValues(left, right) != 0);
    case Op::Greater:
        return TruthText(CompareValues(left, right) > 0);
    case Op::Less:
        return TruthText(CompareValues(left, right) < 0);
    case Op::Between:
        return TruthText(InRange(left, right, false));
    case Op::Within:
        return TruthText(InRange(left, right, true));
    case Op::Equal:
        return TruthText(CompareValues(left, right) == 0);
    default:
        return Arithmetic(op, left, right);
    }
}

// The loosest operator of the text computed, the text itself when it holds none, and
// nothing when that operator could not be computed.
std::optional<QString> ApplyLoosestOperator(const QString& text) {
    const QString upper = AsciiUpper(text);
    for (const Operator& op : kOperators) {
        const qsizetype at = FindOperator(upper, op);
        if (at >= 0)
            return Compute(op.op, text.left(at).trimmed(), text.mid(at + op.text.size()).trimmed());
    }
    return text;
}

// "condition ? then : else"
QString ApplyConditional(const QString& text) {
    const qsizetype firstMark = text.indexOf(QLatin1String(" ?"));
    const qsizetype colon = firstMark < 0 ? -1 : text.indexOf(QLatin1String(" :"), firstMark + 2);
    if (colon < 0)
        return text;
    const qsizetype mark = text.lastIndexOf(QLatin1String(" ?"), colon - 2);
    const QString chosen =
        IsTrueText(text.left(mark)) ? text.mid(mark + 2, colon - mark - 2) : text.mid(colon + 2);
    return chosen.trimmed();
}

// "value ?? fallback": the value unless it is empty.
QString ApplyDefault(QString text) {
    for (;;) {
        const QString trimmed = text.trimmed();
        const qsizetype marks = trimmed.indexOf(QLatin1String("??"));
        if (marks < 0)
            return text;
        if (marks > 0)
            return trimmed.left(marks);
        text = trimmed.mid(2);
    }
}

QString Evaluate(const QString& expression) {
    const QString text = ReplaceBars(ReplaceBrackets(expression));
    if (SameText(text, QStringLiteral("PI")))
        return kPi;
    const std::optional<QString> computed = ApplyLoosestOperator(text);
    if (!computed)
        return expression;
    return ApplyDefault(ApplyConditional(*computed));
}

} // namespace

QString EvaluateExpression(const QString& expression) {
    if (nesting >= kMaxNesting)
        return expression;
    ++nesting;
    const QString result = Evaluate(expression);
    --nesting;
    return result;
}

bool IsTrueText(const QString& expression) {
    const QString value = EvaluateExpression(expression).trimmed();
    if (value == QLatin1String("True"))
        return true;
    const std::optional<double> number = ParseNumber(value);
    return number && *number > 0;
}

int CompareValues(const QString& a, const QString& b) {
    const QString valueA = EvaluateExpression(a);
    const QString valueB = EvaluateExpression(b);
    const std::optional<double> numberA = ParseNumber(valueA);
    const std::optional<double> numberB = ParseNumber(valueB);
    if (numberA && numberB)
        return *numberA < *numberB ? -1 : (*numberA > *numberB ? 1 : 0);
    const int order = AsciiUpper(Unquoted(valueA)).compare(AsciiUpper(Unquoted(valueB)));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace talvo
