#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exact/Flint.h"
#include "ladder/Formats.h"

// The exact measures of one solve against the exact solution.
namespace ladder {

using Vector = std::vector<Rational>;

// ‖x‖∞
Rational NormOf(const Vector& x);
// ‖x − y‖∞ / ‖y‖∞; none when ‖y‖∞ is 0 and x is not y.
std::optional<Rational> RelativeError(const Vector& x, const Vector& y, const Rational& scale);
// The largest |x̂ − x*| in units of the format's last place at x*, over the unknowns whose exact
// value is not 0; none when all are 0.
std::optional<Rational> LargestUnits(const Vector& x, const Vector& exact, const Format& format);
// Oettli and Prager's componentwise backward error of x for the system of integer rows
// (each equation's coefficients, then its right-hand side), in units of 2^-precision.
Rational BackwardError(const fmpz_mat_struct* rows, const Vector& x, int precision);
// lg of a positive rational.
double Lg(const Rational& value);
// A number shown with one decimal.
std::string OneDecimal(double value);

// What a table shows where there is no figure.
inline constexpr const char* Missing = "—";
// A figure with three significant digits, or Missing.
std::string Shown(const std::optional<Rational>& value);

// The right digits of a relative error: one decimal, "все" for an error of 0, Missing without an
// error; as a number, the format's digits where all are right and negative without an error.
struct Digits {
    std::string text = Missing;
    double value = -1;
};
Digits RightDigits(const std::optional<Rational>& error, double formatDigits);

}  // namespace ladder
