#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The decimal separator that number text is typed and shown with.
extern char DecimalMark;

// Applies the locale rule: a separator of one single byte is taken, anything
// else falls back to ".".
void SetDecimalMarkFrom(std::string_view localeSeparator);

// x * 10^k in extended precision, through the three tables of powers of ten.
long double ScaleByPowerOfTen(long double x, int k);

// Cell text to an extended value; throws EConvertError when it is not a number.
// Leaves the floating-point control word and flags as it found them.
long double ParseNumber(std::string_view text);

// At most 15 significant digits; the value is always a widened Float48.
std::string FormatNumber(long double value);

std::string FormatInteger(std::int32_t value);

