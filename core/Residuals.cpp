/*
 * Measures how well X satisfies the system and condenses the residuals into extremes and a mean. N
 * must be at least 1 for the mean and the statistics.
 */
#include "core/Residuals.h"

void StoreResiduals(const TMatrix& A, const TVector& B, const TVector& X, int N, TVector& R)
{
    for (int i = 1; i <= N; ++i) {
        long double s = 0.0L;
        for (int j = 1; j <= N; ++j)
            s += LoadFloat48(A[i][j]) * LoadFloat48(X[j]);
        StoreFloat48(LoadFloat48(B[i]) - s, R[i]);
    }
}

void StoreMean(const TVector& Values, int N, Float48& Mean)
{
    // Mean is the running sum, rounded at each store, so it must not be one of the Values.
    Mean = Float48{};
    for (int i = 1; i <= N; ++i)
        StoreFloat48(LoadFloat48(Mean) + LoadFloat48(Values[i]), Mean);
    StoreFloat48(LoadFloat48(Mean) / static_cast<long double>(N), Mean);
}

void StoreStatistics(const TVector& R, int N, Float48& MaxError, Float48& MinError,
                     Float48& AvgError)
{
    // Starting from R[1] rather than 0 keeps the extremes right when all residuals share a sign.
    MinError = R[1];
    MaxError = R[1];
    for (int q = 2; q <= N; ++q) {
        const long double r = LoadFloat48(R[q]);
        if (r < LoadFloat48(MinError))
            MinError = R[q];
        if (r > LoadFloat48(MaxError))
            MaxError = R[q];
    }
    StoreMean(R, N, AvgError);
}
