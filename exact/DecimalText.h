#pragma once

#include <string>

#include "exact/Flint.h"

namespace exact {

// A rational as the program shows numbers (the user's decimal mark, fixed notation for
// moderate magnitudes, else exponent notation), correctly rounded to at most `digits`
// significant digits, ties to even, trailing zeros dropped.
struct Decimal {
    std::string text;
    // The text is the whole value, nothing was rounded away.
    bool whole;
};
Decimal DecimalText(const Rational& value, int digits);

// The first `digits` significant digits of a rational, cut, not rounded, laid out as DecimalText
// lays them out: what stands before a mark that more digits follow. Whole when nothing was cut.
Decimal LeadingDigits(const Rational& value, int digits);

// A non-negative rational rounded to one decimal place, ties to even; from 10^15 on, in the
// shown layout with three significant digits.
std::string OneDecimalText(const Rational& value);

// "p/q" in lowest terms when the value is not an integer and neither p nor q has more than
// maxDigits digits; otherwise empty.
std::string FractionText(const Rational& value, int maxDigits);

}  // namespace exact
