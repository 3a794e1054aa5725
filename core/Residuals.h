#pragma once

#include "core/GaussLib.h"

// The measures of a solution's residual. Each raises EOverflow at a store beyond the six-byte
// range, leaving what it stored up to then.

// R = B - A·X for equations 1..N. The row sum stays in extended precision and only the residual
// is stored: summed in six-byte steps, the residual of a good solution is mostly rounding noise.
void StoreResiduals(const TMatrix& A, const TVector& B, const TVector& X, int N, TVector& R);

// The signed mean of values 1..N, summed in six-byte steps in the target itself.
void StoreMean(const TVector& Values, int N, Float48& Mean);

// The largest, the smallest and the signed mean of R[1..N]; of equal values the first is kept.
void StoreStatistics(const TVector& R, int N, Float48& MaxError, Float48& MinError,
                     Float48& AvgError);
