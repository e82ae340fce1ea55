#pragma once
// A small evaluator of test expressions over texts (check rules): text in, text out.
// Every intermediate value is a text; what cannot be computed is returned unchanged.
// Never throws.
#include <QString>

namespace talvo {

QString EvaluateExpression(const QString& expression);
// True when the evaluated, trimmed text is exactly "True" or a number greater than 0.
bool IsTrueText(const QString& expression);
// Sign of a - b for two numbers, else the ASCII case-folded comparison of the unquoted texts.
int CompareValues(const QString& a, const QString& b);

} // namespace talvo
