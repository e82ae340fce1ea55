#pragma once
// The values of the expression evaluator are texts; these read and write the numbers
// among them and take quoted texts apart.
#include <QString>
#include <optional>

namespace talvo {

// A decimal number: leading blanks, optional sign, digits with an optional fraction and
// exponent, nothing after. The empty text is 0.
std::optional<double> ParseNumber(const QString& text);
// Six decimals at most, without trailing zeros: 2.5 -> "2.5", 3 -> "3".
QString FormatNumber(double value);
QString TruthText(bool value);
// "'it''s'" -> "it's"; any text that is not quoted comes back as it is.
QString Unquoted(const QString& text);

} // namespace talvo
