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

// The layout of every shown number, for 0.d1d2...dk x 10^exponent (k >= 1, no trailing zero):
// fixed notation for -3 <= exponent <= 15, otherwise d1, the mark, d2...dk, "E" and exponent - 1.
std::string LayOutDigits(bool negative, std::string_view digits, int exponent);

std::string FormatInteger(std::int32_t value);

