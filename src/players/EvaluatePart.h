#pragma once
// For the evaluator's own units: a part of an expression (a bracket's content, a side of
// an operator, a function's argument) evaluated one level deeper than the text it came
// from. Throws ExpressionTooDeep beyond the deepest level, or when the parts of one
// expression add up to many times its length.
#include <QString>

namespace talvo {

// firstRow: the rows of the operator table before it are known not to occur in part.
QString EvaluatePart(QStringView part, int firstRow = 0);
// A text that is read once more without being a part of its own, counted like one.
void ReadAgain(QStringView text);

} // namespace talvo
