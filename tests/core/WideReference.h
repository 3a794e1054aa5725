#pragma once

#include <cmath>

#include "core/Float48.h"
#include "core/GaussLib.h"

// A second calculation of what the refinement measures, apart from the program's own: quadruple
// precision holds the product of two six-byte reals exactly (80 of its 113 bits) and sums a row of
// them with an error far below anything a six-byte result can show.

using Wide = __float128;

inline Wide WideOf(const Float48& value)
{
    return static_cast<Wide>(LoadFloat48(value));
}

inline Wide Magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

inline Wide WideResidual(const TMatrix& a, const TVector& b, const TVector& x, int n, int i)
{
    Wide r = WideOf(b[i]);
    for (int j = 1; j <= n; ++j)
        r -= WideOf(a[i][j]) * WideOf(x[j]);
    return r;
}

// |b_i| + Σ |a_ij·x_j|: what the rounding of a row sum in extended precision is measured against.
inline Wide RowScale(const TMatrix& a, const TVector& b, const TVector& x, int n, int i)
{
    Wide scale = Magnitude(WideOf(b[i]));
    for (int j = 1; j <= n; ++j)
        scale += Magnitude(WideOf(a[i][j]) * WideOf(x[j]));
    return scale;
}

inline Wide WideMeanResidual(const TMatrix& a, const TVector& b, const TVector& x, int n)
{
    Wide sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += WideResidual(a, b, x, n, i);
    return sum / n;
}

// Whether a stored residual is the exact one up to what a row sum kept in extended precision
// (64-bit significand, one rounding a step) and a final six-byte rounding can explain. A row
// summed in six-byte steps misses this by a factor of about 2^24.
inline bool IsAccurateResidual(const Float48& stored, Wide exact, Wide scale, int n)
{
    const Wide allowed = Magnitude(exact) * static_cast<Wide>(std::ldexp(1.0L, -39)) +
                         scale * (n + 3) * static_cast<Wide>(std::ldexp(1.0L, -63));
    return Magnitude(WideOf(stored) - exact) <= allowed;
}

inline int InaccurateRows(const TMatrix& a, const TVector& b, const TVector& x, const TVector& r, int n)
{
    int rows = 0;
    for (int i = 1; i <= n; ++i)
        if (!IsAccurateResidual(r[i], WideResidual(a, b, x, n, i), RowScale(a, b, x, n, i), n))
            ++rows;
    return rows;
}

// Whether a stored mean is that of the exact residual of x, up to the rounding of accurate
// residuals and a sum in six-byte steps.
inline bool IsAccurateMean(const Float48& stored, const TMatrix& a, const TVector& b, const TVector& x, int n)
{
    const Wide sixByte = static_cast<Wide>(std::ldexp(1.0L, -39));
    const Wide extended = static_cast<Wide>(std::ldexp(1.0L, -63));
    Wide allowed = 0;
    for (int i = 1; i <= n; ++i) {
        const Wide r = Magnitude(WideResidual(a, b, x, n, i));
        allowed += r * sixByte * (n + 1) + RowScale(a, b, x, n, i) * (n + 3) * extended;
    }
    const Wide exact = WideMeanResidual(a, b, x, n);
    return Magnitude(WideOf(stored) - exact) <= allowed / n + Magnitude(exact) * sixByte;
}
