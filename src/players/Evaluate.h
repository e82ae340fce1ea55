#pragma once
// A small evaluator of test expressions over texts (check rules): text in, text out.
// Every intermediate value is a text; what cannot be computed is returned unchanged.
// The only failure is an expression that nests too deeply to be evaluated: then these
// throw ExpressionTooDeep.
#include <QString>

namespace talvo {

// The expression has no value: it nests deeper than the evaluator goes.
struct ExpressionTooDeep {};

QString EvaluateExpression(const QString& expression);
// True when the evaluated, trimmed text is exactly "True" or a number greater than 0.
bool IsTrueText(const QString& expression);
// Sign of a - b for two numbers, else the ASCII case-folded comparison of the unquoted texts.
int CompareValues(const QString& a, const QString& b);

} // namespace talvo
