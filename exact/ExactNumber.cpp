#include "exact/ExactNumber.h"

#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/NumberLexeme.h"

namespace exact {

namespace {

constexpr int StoredBias = 129;
constexpr int FractionBits = 39;

Rational PowerOfTwo(long exponent)
{
    Rational result;
    fmpq_one(result.get());
    if (exponent >= 0)
        fmpq_mul_2exp(result.get(), result.get(), static_cast<flint_bitcnt_t>(exponent));
    else
        fmpq_div_2exp(result.get(), result.get(), static_cast<flint_bitcnt_t>(-exponent));
    return result;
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
    const std::size_t first = digits.find_first_not_of('0');
    Rational result;
    if (first == std::string::npos)
        return result;
    fmpz_set_str(result.num(), digits.c_str() + first, 10);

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
    const std::uint8_t* b = value.Bytes;
    Rational result;
    if (b[0] == 0)
        return result;
    const std::uint64_t significand = std::uint64_t{1} << FractionBits | std::uint64_t{b[1]} |
                                      std::uint64_t{b[2]} << 8 | std::uint64_t{b[3]} << 16 |
                                      std::uint64_t{b[4]} << 24 | std::uint64_t{b[5] & 0x7Fu} << 32;
    result = PowerOfTwo(b[0] - StoredBias - FractionBits);
    Integer whole;
    fmpz_set_ui(whole.get(), significand);
    fmpq_mul_fmpz(result.get(), result.get(), whole.get());
    if (b[5] & 0x80u)
        fmpq_neg(result.get(), result.get());
    return result;
}

Rational StoredUnit(const Float48& value)
{
    if (value.Bytes[0] == 0)
        return PowerOfTwo(1 - StoredBias);
    return PowerOfTwo(value.Bytes[0] - StoredBias - FractionBits);
}

}  // namespace exact
