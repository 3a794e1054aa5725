/*
 * Turns cell texts and stored six-byte reals into exact FLINT fractions, and measures the unit in
 * the last place at an exact value. CellValue works through decimal digits and a power of ten;
 * StoredValue and UnitAt work through powers of two built by Scaled. No step rounds, so
 * subtracting one result from another gives the true error.
 */
#include "exact/ExactNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/NumberLexeme.h"

namespace exact {

namespace {

constexpr int StoredBias = 129;
constexpr int FractionBits = 39;

constexpr int ExtendedDigits = std::numeric_limits<long double>::digits;

// value * 2^exponent
Rational Scaled(Rational value, long exponent)
{
    if (exponent >= 0)
        fmpq_mul_2exp(value.get(), value.get(), static_cast<flint_bitcnt_t>(exponent));
    else
        fmpq_div_2exp(value.get(), value.get(), static_cast<flint_bitcnt_t>(-exponent));
    return value;
}

Rational PowerOfTwo(long exponent)
{
    Rational one;
    fmpq_one(one.get());
    return Scaled(std::move(one), exponent);
}

}  // namespace

Rational CellValue(std::string_view text)
{
    NumberLexeme lexeme;
    if (!ScanNumber(text, lexeme))
        throw EConvertError("'" + std::string(text) + "' is not a valid number");

    std::string digits;
    digits.reserve(lexeme.integerDigits.size() + lexeme.fractionDigits.size());
    digits += lexeme.integerDigits;
    digits += lexeme.fractionDigits;
    // Leading zeros are skipped; if no other digit is left the value is 0, and no power of ten is
    // built for its exponent.
    const std::size_t first = digits.find_first_not_of('0');
    Rational result;
    if (first == std::string::npos)
        return result;
    fmpz_set_str(result.num(), digits.c_str() + first, 10);

    // Digits 1 and 50 with exponent 0 give 150 and scale -2, hence 150/100, which canonicalising
    // reduces to 3/2.
    const long long scale = lexeme.exponent - static_cast<long long>(lexeme.fractionDigits.size());
    Integer power(10);
    fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(scale < 0 ? -scale : scale));
    if (scale >= 0)
        fmpz_mul(result.num(), result.num(), power.get());
    else
        fmpz_swap(result.den(), power.get());
    fmpq_canonicalise(result.get());
    if (lexeme.negative)
        fmpq_neg(result.get(), result.get());
    return result;
}

Rational StoredValue(const Float48& value)
{
    // Widening to extended is exact, so the extended value is the stored one.
    const long double x = LoadFloat48(value);
    Rational result;
    if (x == 0.0L)
        return result;
    int exponent = 0;
    // frexp gives a fraction in [0.5, 1), so shifting it by ExtendedDigits bits leaves an integer:
    // 1.5 is 0.75 * 2^1, and with 64 digits it becomes 3 * 2^62, scaled back by 2^-63.
    const long double significand = std::ldexp(std::frexp(std::fabs(x), &exponent), ExtendedDigits);
    fmpz_set_ui(result.num(), static_cast<std::uint64_t>(significand));
    result = Scaled(result, exponent - ExtendedDigits);
    if (x < 0.0L)
        fmpq_neg(result.get(), result.get());
    return result;
}

Rational UnitAt(const Rational& x)
{
    constexpr long SmallestExponent = 1 - StoredBias;
    return UnitAt(x, FractionBits, SmallestExponent, SmallestExponent);
}

Rational UnitAt(const Rational& x, int fractionBits, long smallestExponent, long belowExponent)
{
    if (fmpq_is_zero(x.get()))
        return PowerOfTwo(belowExponent);
    Rational magnitude;
    fmpq_abs(magnitude.get(), x.get());
    // The bit lengths of p and q put log2(p/q) in (e - 1, e + 1) for e their difference.
    long e = static_cast<long>(fmpz_bits(magnitude.num())) - static_cast<long>(fmpz_bits(magnitude.den()));
    // For 5/7 both bit lengths are 3, so e starts at 0; 5/7 < 1 lowers it to -1, and the six-byte
    // unit is 2^-40.
    if (fmpq_cmp(magnitude.get(), PowerOfTwo(e).get()) < 0)
        --e;
    if (e < smallestExponent)
        return PowerOfTwo(belowExponent);
    return PowerOfTwo(e - fractionBits);
}

}  // namespace exact
