#pragma once
// The values of the expression evaluator are texts; these read and write the numbers
// among them, take quoted texts apart, and tell what a value means as a truth or beside
// another value.
#include <QString>
#include <optional>

namespace talvo {

// A decimal number: leading blanks, optional sign, digits with an optional fraction and
// exponent, nothing after. The empty text is 0.
std::optional<double> ParseNumber(QStringView text);
// Six decimals at most, without trailing zeros: 2.5 -> "2.5", 3 -> "3".
QString FormatNumber(double value);
QString TruthText(bool value);
// "'it''s'" -> "it's"; any text that is not quoted comes back as it is.
QString Unquoted(QStringView text);
// An evaluated value holds when, trimmed, it is exactly "True" or a number greater than 0.
bool IsTrueValue(QStringView value);
// Two evaluated values: the sign of a - b for two numbers, else the order of the unquoted
// texts with ASCII letters folded to upper case.
int CompareEvaluated(QStringView a, QStringView b);

} // namespace talvo
