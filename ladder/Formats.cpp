#include "ladder/Formats.h"

namespace ladder {

namespace {

// The IEEE formats: emin is that of the smallest subnormal, 2^(normal - p + 1), which MPFR writes
// as 0.1b · 2^(normal - p + 2); the largest finite value lies below 2^emax.
constexpr Format Ieee(const char* name, int p, long normal, long emax)
{
    return {name, p, normal - p + 2, emax, false, normal, normal - p + 1};
}

// Six bytes: from 2^-128 (0.1b · 2^-127) to below 2^127.
constexpr Format SixByte(const char* name)
{
    return {name, 40, -127, 127, true, -128, -128};
}

const Format Formats[] = {
    Ieee("binary16 (половинная)", 11, -14, 16),
    Ieee("bfloat16", 8, -126, 128),
    Ieee("binary32 (одинарная)", 24, -126, 128),
    SixByte("шестибайтовый, как в программе"),
    SixByte("шестибайтовый, каждое действие"),
    Ieee("binary64 (двойная)", 53, -1022, 1024),
    Ieee("расширенный 80-битный", 64, -16382, 16384),
};

}  // namespace

const Format& FormatOf(Rung rung)
{
    return Formats[static_cast<int>(rung)];
}

// The six-byte format's ties away from zero come from MPFR's rounding to nearest away, which
// wants the widest exponent range; its own range is then applied to the rounded result as its
// store does: 0 below 2^-128, an overflow from 2^127 on. The IEEE formats take their range and
// subnormal numbers from MPFR.
Arithmetic::Arithmetic(Rung rung)
    : format_(FormatOf(rung)), savedEmin_(mpfr_get_emin()), savedEmax_(mpfr_get_emax())
{
    if (!format_.sixByte) {
        mpfr_set_emin(format_.emin);
        mpfr_set_emax(format_.emax);
    }
}

Arithmetic::~Arithmetic()
{
    mpfr_set_emin(savedEmin_);
    mpfr_set_emax(savedEmax_);
}

bool Arithmetic::Finish(Real& r, int ternary) const
{
    mpfr_ptr x = r.get();
    if (!format_.sixByte) {
        mpfr_subnormalize(x, ternary, MPFR_RNDN);
        return !mpfr_inf_p(x);
    }
    if (mpfr_zero_p(x))
        return true;
    if (mpfr_get_exp(x) > format_.emax)
        return false;
    if (mpfr_get_exp(x) < format_.emin)
        mpfr_set_zero(x, 1);
    return true;
}

bool Arithmetic::Divide(Real& r, const Real& a, const Real& b) const
{
    return Finish(r, format_.sixByte ? mpfr_round_nearest_away(mpfr_div, r.get(), a.get(), b.get())
                                     : mpfr_div(r.get(), a.get(), b.get(), MPFR_RNDN));
}

bool Arithmetic::Multiply(Real& r, const Real& a, const Real& b) const
{
    return Finish(r, format_.sixByte ? mpfr_round_nearest_away(mpfr_mul, r.get(), a.get(), b.get())
                                     : mpfr_mul(r.get(), a.get(), b.get(), MPFR_RNDN));
}

bool Arithmetic::Subtract(Real& r, const Real& a, const Real& b) const
{
    return Finish(r, format_.sixByte ? mpfr_round_nearest_away(mpfr_sub, r.get(), a.get(), b.get())
                                     : mpfr_sub(r.get(), a.get(), b.get(), MPFR_RNDN));
}

bool Arithmetic::Round(Real& r, const Rational& exact) const
{
    return Finish(r, format_.sixByte ? mpfr_round_nearest_away(fmpq_get_mpfr, r.get(), exact.get())
                                     : fmpq_get_mpfr(r.get(), exact.get(), MPFR_RNDN));
}

Rational ExactValue(mpfr_srcptr x)
{
    Rational result;
    if (mpfr_zero_p(x))
        return result;
    mpz_t significand;
    mpz_init(significand);
    const long exponent = mpfr_get_z_2exp(significand, x);
    fmpz_set_mpz(result.num(), significand);
    mpz_clear(significand);
    if (exponent >= 0)
        fmpq_mul_2exp(result.get(), result.get(), static_cast<flint_bitcnt_t>(exponent));
    else
        fmpq_div_2exp(result.get(), result.get(), static_cast<flint_bitcnt_t>(-exponent));
    return result;
}

}  // namespace ladder
