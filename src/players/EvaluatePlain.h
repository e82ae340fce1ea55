#pragma once
// The last step of an evaluation whose text holds no operator: the conditional
// "condition ? then : else", then the default "value ?? fallback".
#include <QStringView>

namespace talvo {

// A part of text: the chosen branch or value, or text itself.
QStringView EvaluateWithoutOperators(QStringView text);

} // namespace talvo
