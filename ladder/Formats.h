#pragma once

#include <mpfr.h>

#include "exact/Flint.h"

// The number formats of the ladder and arithmetic in each of them: every product, quotient and
// difference rounded once, correctly, from its exact value, by GNU MPFR.
namespace ladder {

using exact::Integer;
using exact::IntegerMatrix;
using exact::IntegerVector;
using exact::IntegerWindow;
using exact::Rational;
using exact::RationalMatrix;

enum class Rung { Half, BFloat16, Single, SixByteProgram, SixByteEach, Double, Extended };

inline constexpr Rung Rungs[] = {Rung::Half,        Rung::BFloat16, Rung::Single,  Rung::SixByteProgram,
                                 Rung::SixByteEach, Rung::Double,   Rung::Extended};

struct Format {
    const char* name;
    int precision;  // significant bits
    // MPFR's exponents (a value is 0.1…b · 2^e) of the smallest subnormal, or of the smallest
    // number where there are none, and of the largest finite value.
    long emin;
    long emax;
    // The six-byte format rounds ties away from zero and has no subnormal numbers: below its
    // smallest number a result is 0.
    bool sixByte;
    // For units in the last place: the smallest normal number is 2^normalExponent, and below it
    // the unit is 2^belowExponent.
    long normalExponent;
    long belowExponent;
};

const Format& FormatOf(Rung rung);

// A value of a format, owned; 0 when made.
class Real {
public:
    explicit Real(int precision)
    {
        mpfr_init2(value_, precision);
        mpfr_set_zero(value_, 1);
    }
    Real(const Real& other)
    {
        mpfr_init2(value_, mpfr_get_prec(other.value_));
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    Real& operator=(const Real&) = delete;
    ~Real() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// Arithmetic of one format. While it lives, MPFR's exponent range is the format's; its values
// must not be used after it.
class Arithmetic {
public:
    explicit Arithmetic(Rung rung);
    ~Arithmetic();
    Arithmetic(const Arithmetic&) = delete;
    Arithmetic& operator=(const Arithmetic&) = delete;

    const Format& Of() const { return format_; }
    Real Zero() const { return Real(format_.precision); }

    // r := the exact result rounded to the format. False when it lies beyond the format's
    // largest finite value (it would round to infinity); r is then not a value of the format.
    bool Divide(Real& r, const Real& a, const Real& b) const;
    bool Multiply(Real& r, const Real& a, const Real& b) const;
    bool Subtract(Real& r, const Real& a, const Real& b) const;
    bool Round(Real& r, const Rational& exact) const;

private:
    bool Finish(Real& r, int ternary) const;

    const Format& format_;
    long savedEmin_;
    long savedEmax_;
};

// The exact value of a finite MPFR number.
Rational ExactValue(mpfr_srcptr x);

}  // namespace ladder
