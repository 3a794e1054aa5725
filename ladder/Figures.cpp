#include "ladder/Figures.h"

#include <algorithm>

#include "exact/DecimalText.h"
#include "exact/ExactNumber.h"

namespace ladder {

Rational NormOf(const Vector& x)
{
    Rational norm;
    Rational magnitude;
    for (const Rational& v : x) {
        fmpq_abs(magnitude.get(), v.get());
        if (fmpq_cmp(magnitude.get(), norm.get()) > 0)
            fmpq_set(norm.get(), magnitude.get());
    }
    return norm;
}

std::optional<Rational> RelativeError(const Vector& x, const Vector& y, const Rational& scale)
{
    Vector difference(x.size());
    for (std::size_t j = 0; j < x.size(); ++j)
        fmpq_sub(difference[j].get(), x[j].get(), y[j].get());
    Rational error = NormOf(difference);
    // Tested before the scale, so an exact match gives 0 even when the scale is 0; only a nonzero
    // error over a zero scale has no value.
    if (fmpq_is_zero(error.get()))
        return error;
    if (fmpq_is_zero(scale.get()))
        return std::nullopt;
    fmpq_div(error.get(), error.get(), scale.get());
    return error;
}

std::optional<Rational> LargestUnits(const Vector& x, const Vector& exact, const Format& format)
{
    std::optional<Rational> largest;
    Rational units;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (fmpq_is_zero(exact[j].get()))
            continue;
        fmpq_sub(units.get(), x[j].get(), exact[j].get());
        fmpq_abs(units.get(), units.get());
        // precision − 1 is the count of bits after the leading one: with 24 bits the unit at 1 is
        // 2^-23.
        fmpq_div(units.get(), units.get(),
                 exact::UnitAt(exact[j], format.precision - 1, format.normalExponent, format.belowExponent).get());
        // The first unit is taken even when it is 0, so an empty result means that no exact value
        // differed from 0.
        if (!largest || fmpq_cmp(units.get(), largest->get()) > 0)
            largest = units;
    }
    return largest;
}

// The ratio is the same for an equation and for its multiples, so the integer rows serve.
Rational BackwardError(const fmpz_mat_struct* rows, const Vector& x, int precision)
{
    const long n = fmpz_mat_nrows(rows);
    Rational largest;
    Rational residual, scale, term, ratio;
    for (long i = 0; i < n; ++i) {
        const fmpz* right = fmpz_mat_entry(rows, i, n);
        fmpq_set_fmpz_frac(residual.get(), right, Integer(1).get());
        fmpq_abs(scale.get(), residual.get());
        for (long j = 0; j < n; ++j) {
            fmpq_mul_fmpz(term.get(), x[static_cast<std::size_t>(j)].get(), fmpz_mat_entry(rows, i, j));
            fmpq_sub(residual.get(), residual.get(), term.get());
            fmpq_abs(term.get(), term.get());
            fmpq_add(scale.get(), scale.get(), term.get());
        }
        // |b − A·x| is at most |A|·|x| + |b|, so a zero scale has a zero residual.
        if (fmpq_is_zero(scale.get()))
            continue;
        fmpq_abs(residual.get(), residual.get());
        fmpq_div(ratio.get(), residual.get(), scale.get());
        if (fmpq_cmp(ratio.get(), largest.get()) > 0)
            fmpq_set(largest.get(), ratio.get());
    }
    // Dividing by u = 2^-precision: a ratio of 2^-24 at 24 bits becomes 1.
    fmpq_mul_2exp(largest.get(), largest.get(), static_cast<flint_bitcnt_t>(precision));
    return largest;
}

double Lg(const Rational& value)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    // The value must be positive, as the logarithm of 0 is −∞.
    fmpq_get_mpfr(x, value.get(), MPFR_RNDN);
    mpfr_log10(x, x, MPFR_RNDN);
    const double result = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    return result;
}

std::string OneDecimal(double value)
{
    mpfr_t x;
    mpfr_init2(x, 53);
    mpfr_set_d(x, value, MPFR_RNDN);
    const Rational exact = ExactValue(x);
    mpfr_clear(x);
    return exact::OneDecimalText(exact);
}

std::string Shown(const std::optional<Rational>& value)
{
    return value ? exact::DecimalText(*value, 3).text : Missing;
}

Digits RightDigits(const std::optional<Rational>& error, double formatDigits)
{
    Digits digits;
    if (!error)
        return digits;
    if (fmpq_is_zero(error->get()))
        return {"все", formatDigits};
    digits.value = std::max(0.0, -Lg(*error));
    digits.text = OneDecimal(digits.value);
    return digits;
}

}  // namespace ladder
