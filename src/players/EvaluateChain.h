#pragma once
// The second step of every evaluation: the text, its brackets and bars replaced, is split
// at its loosest operator and the operator computed from its sides. The right side of an
// operator is split the same way in a loop rather than one level deeper, so "a AND b AND
// c ..." or "1 + 2 + 3 ..." costs time in proportion to its length and no stack.
#include <QString>

namespace talvo {

// original: the text as given, returned when its arithmetic cannot be computed; text:
// the same with brackets and bars replaced. firstRow: as for EvaluatePart.
QString EvaluateChain(QStringView original, QStringView text, int firstRow);

} // namespace talvo
