#include "exact/DecimalText.h"

#include <memory>

#include "core/NumberText.h"

namespace exact {

namespace {

Integer PowerOfTen(long exponent)
{
    Integer result(10);
    fmpz_pow_ui(result.get(), result.get(), static_cast<ulong>(exponent));
    return result;
}

std::string IntegerText(const fmpz* value)
{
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
    fmpz_mul_2exp(remainder.get(), remainder.get(), 1);
    const int half = fmpz_cmp(remainder.get(), denominator);
    if (half > 0 || (half == 0 && fmpz_is_odd(quotient.get())))
        fmpz_add_ui(quotient.get(), quotient.get(), 1);
    return false;
}

// E with 10^(E-1) <= num/den < 10^E, for positive num and den.
long DecimalExponent(const fmpz* num, const fmpz* den)
{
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

}  // namespace

Decimal DecimalText(const Rational& value, int digits)
{
    if (fmpq_is_zero(value.get()))
        return {"0", true};
    Integer num;
    fmpz_abs(num.get(), value.num());
    long e = DecimalExponent(num.get(), value.den());

    const long shift = digits - e;
    Integer denominator;
    fmpz_set(denominator.get(), value.den());
    if (shift >= 0)
        fmpz_mul(num.get(), num.get(), PowerOfTen(shift).get());
    else
        fmpz_mul(denominator.get(), denominator.get(), PowerOfTen(-shift).get());
    Integer rounded;
    const bool whole = RoundQuotient(rounded, num.get(), denominator.get());

    std::string text = IntegerText(rounded.get());
    if (text.size() > static_cast<std::size_t>(digits)) {
        text.pop_back();
        ++e;
    }
    text.erase(text.find_last_not_of('0') + 1);
    return {LayOutDigits(fmpq_sgn(value.get()) < 0, text, static_cast<int>(e)), whole};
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
