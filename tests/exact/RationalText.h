/*
 * Converts between FLINT rationals, base-10 text and 80-bit long doubles without rounding, so that
 * tests can compare values exactly.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "exact/Flint.h"

// Test helpers: a rational as "p/q" text and the exact value of an extended number.

inline std::string Text(const exact::Rational& value)
{
    // Given null, FLINT allocates the string itself, so flint_free has to release it.
    const std::unique_ptr<char, void (*)(void*)> text(fmpq_get_str(nullptr, 10, value.get()), flint_free);
    return text.get();
}

inline exact::Rational FromText(const char* text)
{
    exact::Rational value;
    fmpq_set_str(value.get(), text, 10);
    // Reduces 6/4 to 3/2; fmpq_equal expects canonical operands.
    fmpq_canonicalise(value.get());
    return value;
}

inline exact::Rational ExtendedValue(long double x)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    exact::Rational value;
    if (significand == 0)
        return value;
    fmpz_set_ui(value.num(), significand);
    // The significand is taken as an integer, hence the extra 63: for 1.0 it is 2^63 and the
    // exponent 16383 - 16383 - 63 = -63. A biased exponent of 0 scales like 1, as denormals do.
    const int exponent = std::max(signAndExponent & 0x7FFF, 1) - 16383 - 63;
    if (exponent >= 0)
        fmpq_mul_2exp(value.get(), value.get(), static_cast<flint_bitcnt_t>(exponent));
    else
        fmpq_div_2exp(value.get(), value.get(), static_cast<flint_bitcnt_t>(-exponent));
    if (signAndExponent & 0x8000)
        fmpq_neg(value.get(), value.get());
    return value;
}
