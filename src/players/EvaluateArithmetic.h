#pragma once
// The arithmetic of test expressions on numbers that have been read from their texts.
#include "players/EvaluateOperators.h"

#include <optional>

namespace talvo {

// a op b for + - * / ^; nothing for a division by zero.
std::optional<double> Calculate(Op op, double a, double b);
// 1 x 2 x ... x trunc(value); 1 for values below 1.
double Factorial(double value);

} // namespace talvo
