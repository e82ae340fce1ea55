#include "players/EvaluateArithmetic.h"

#include <cmath>

namespace talvo {

namespace {

// Whole-number powers are multiplied out; beyond this many factors the library's power
// gives the same value without the wait.
constexpr double kMaxFactors = 1e6;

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

} // namespace

std::optional<double> Calculate(Op op, double a, double b) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Subtract:
        return a - b;
    case Op::Multiply:
        return a * b;
    case Op::Divide:
        return b == 0 ? std::nullopt : std::optional(a / b);
    case Op::Power:
        return Power(a, b);
    default:
        return std::nullopt;
    }
}

double Factorial(double value) {
    double product = 1;
    // Past 170! the product is infinite and stays so.
    for (double i = 2; i <= std::trunc(value) && std::isfinite(product); ++i)
        product *= i;
    return product;
}

} // namespace talvo
