#pragma once
// The functions of test expressions ("SQRT(16)", "INC(009)", "FORMAT(255, X4)"): a
// name written directly before an opening bracket.
#include <QString>

namespace talvo {

struct ExpressionFunction;

// The function whose name the text ends with (ASCII case folded, names tried in table
// order), or null.
const ExpressionFunction* FunctionNameAtEnd(QStringView text);
qsizetype FunctionNameLength(const ExpressionFunction& function);
// The function applied to the already evaluated text between its brackets.
QString ApplyFunction(const ExpressionFunction& function, const QString& argument);

} // namespace talvo
