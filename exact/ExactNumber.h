#pragma once

#include <string_view>

#include "core/Float48.h"
#include "exact/Flint.h"

namespace exact {

// What a cell's text means, exactly: the decimal number it writes, read by the same grammar as
// the number parse. Throws EConvertError where that grammar rejects the text.
Rational CellValue(std::string_view text);

// The value a six-byte real holds.
Rational StoredValue(const Float48& value);

// The six-byte format's unit in the last place at an exact value x, as accuracy tables measure
// errors: 2^(e - 39) where 2^e <= |x| < 2^(e + 1). Below the smallest stored number, and at zero,
// it is the gap from zero to that number.
Rational UnitAt(const Rational& x);

// The same for a binary format of fractionBits bits after the leading one whose normal numbers
// start at 2^smallestExponent: below them, and at zero, the unit is 2^belowExponent (the gap of
// its subnormal numbers, or from zero to its smallest number).
Rational UnitAt(const Rational& x, int fractionBits, long smallestExponent, long belowExponent);

}  // namespace exact
