/*
 * Turns exact rationals into decimal or fraction text by integer arithmetic, so no binary rounding
 * enters. DecimalText and LeadingDigits scale the magnitude until its integer part has the wanted
 * number of digits, divide, and lay out the quotient with the sign of the original value; the
 * first rounds, the second cuts. Both answer zero beforehand, since the exponent search needs a
 * positive number.
 */
#include "exact/DecimalText.h"

#include <memory>

#include "core/NumberText.h"

namespace exact {

namespace {

// The exponent must not be negative, as it is cast to unsigned.
Integer PowerOfTen(long exponent)
{
    Integer result(10);
    fmpz_pow_ui(result.get(), result.get(), static_cast<ulong>(exponent));
    return result;
}

std::string IntegerText(const fmpz* value)
{
    // Given a null buffer, FLINT allocates the string, so flint_free must release it once it is
    // copied.
    const std::unique_ptr<char, void (*)(void*)> text(fmpz_get_str(nullptr, 10, value), flint_free);
    return text.get();
}

// numerator / denominator rounded to the nearest integer, ties to even; true when exact.
bool RoundQuotient(Integer& quotient, const fmpz* numerator, const fmpz* denominator)
{
    Integer remainder;
    fmpz_fdiv_qr(quotient.get(), remainder.get(), numerator, denominator);
    if (fmpz_is_zero(remainder.get()))
        return true;
    // Comparing twice the remainder with the denominator avoids fractions: 7/2 gives 3 with 2
    // against 2, a tie, and the odd 3 goes up to 4, while 5/2 stays 2.
    fmpz_mul_2exp(remainder.get(), remainder.get(), 1);
    const int half = fmpz_cmp(remainder.get(), denominator);
    if (half > 0 || (half == 0 && fmpz_is_odd(quotient.get())))
        fmpz_add_ui(quotient.get(), quotient.get(), 1);
    return false;
}

// E with 10^(E-1) <= num/den < 10^E, for positive num and den.
long DecimalExponent(const fmpz* num, const fmpz* den)
{
    // The digit counts give a first guess that the loops correct: for 1/8 it is 0, kept since 1/10
    // <= 1/8 < 1. With num = 0 the second loop would not end.
    long e = static_cast<long>(fmpz_sizeinbase(num, 10)) - static_cast<long>(fmpz_sizeinbase(den, 10));
    Integer left, right;
    // num/den < 10^e  <=>  num * 10^-e < den (for e <= 0)  or  num < den * 10^e.
    const auto below = [&](long power) {
        if (power >= 0) {
            fmpz_mul(right.get(), den, PowerOfTen(power).get());
            return fmpz_cmp(num, right.get()) < 0;
        }
        fmpz_mul(left.get(), num, PowerOfTen(-power).get());
        return fmpz_cmp(left.get(), den) < 0;
    };
    while (!below(e))
        ++e;
    while (below(e - 1))
        --e;
    return e;
}

// |value| scaled by a power of ten to an integer part of `digits` digits, over its denominator;
// e is the decimal exponent of |value|.
struct Scaled {
    Integer numerator;
    Integer denominator;
    long e = 0;
};

Scaled ScaledToDigits(const Rational& value, int digits)
{
    Scaled scaled;
    fmpz_abs(scaled.numerator.get(), value.num());
    scaled.e = DecimalExponent(scaled.numerator.get(), value.den());
    // 1/8 to 3 digits has e = 0 and becomes 1000/8 = 125; 12345 has e = 5, so shift is -2 and the
    // denominator grows instead, giving 123.45.
    const long shift = digits - scaled.e;
    fmpz_set(scaled.denominator.get(), value.den());
    if (shift >= 0)
        fmpz_mul(scaled.numerator.get(), scaled.numerator.get(), PowerOfTen(shift).get());
    else
        fmpz_mul(scaled.denominator.get(), scaled.denominator.get(), PowerOfTen(-shift).get());
    return scaled;
}

std::string LaidOut(const Rational& value, std::string digits, long e)
{
    digits.erase(digits.find_last_not_of('0') + 1);
    return LayOutDigits(fmpq_sgn(value.get()) < 0, digits, static_cast<int>(e));
}

}  // namespace

Decimal DecimalText(const Rational& value, int digits)
{
    if (fmpq_is_zero(value.get()))
        return {"0", true};
    Scaled scaled = ScaledToDigits(value, digits);
    Integer rounded;
    const bool whole = RoundQuotient(rounded, scaled.numerator.get(), scaled.denominator.get());
    std::string text = IntegerText(rounded.get());
    // Rounding up can carry into an extra digit: 9.996 to 3 digits scales to 999.6 and rounds to
    // 1000, so the last zero goes and e rises from 1 to 2.
    if (text.size() > static_cast<std::size_t>(digits)) {
        text.pop_back();
        ++scaled.e;
    }
    return {LaidOut(value, std::move(text), scaled.e), whole};
}

Decimal LeadingDigits(const Rational& value, int digits)
{
    if (fmpq_is_zero(value.get()))
        return {"0", true};
    const Scaled scaled = ScaledToDigits(value, digits);
    Integer cut, remainder;
    // Cutting cannot carry, so e needs no correction here.
    fmpz_fdiv_qr(cut.get(), remainder.get(), scaled.numerator.get(), scaled.denominator.get());
    return {LaidOut(value, IntegerText(cut.get()), scaled.e), fmpz_is_zero(remainder.get()) != 0};
}

std::string OneDecimalText(const Rational& value)
{
    Rational limit;
    fmpq_set_fmpz_frac(limit.get(), PowerOfTen(15).get(), Integer(1).get());
    if (fmpq_cmp(value.get(), limit.get()) >= 0)
        return DecimalText(value, 3).text;
    Integer tenths;
    fmpz_mul_ui(tenths.get(), value.num(), 10);
    Integer rounded;
    RoundQuotient(rounded, tenths.get(), value.den());
    std::string text = IntegerText(rounded.get());
    // A digit must stand before the mark: 0.04 rounds to 0 tenths, padded to 00.
    if (text.size() < 2)
        text.insert(0, 1, '0');
    text.insert(text.size() - 1, 1, DecimalMark);
    return text;
}

std::string FractionText(const Rational& value, int maxDigits)
{
    if (fmpz_is_one(value.den()))
        return {};
    const std::string num = IntegerText(value.num());
    const std::string den = IntegerText(value.den());
    const std::size_t numDigits = num.size() - (num[0] == '-' ? 1 : 0);
    if (numDigits > static_cast<std::size_t>(maxDigits) || den.size() > static_cast<std::size_t>(maxDigits))
        return {};
    return num + "/" + den;
}

}  // namespace exact
