/*
 * Improves a solution by solving for its residual and adding the correction, then measures the
 * residual again from the unchanged A and B.
 */
#include "core/Refinement.h"

#include "core/Residuals.h"

void RefinePass(const TMatrix& A, const TVector& B, TMatrix& AWork, TVector& BWork,
                TVector& XStep, TVector& RStep, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict)
{
    // SolveGauss overwrites its matrix and right side, so it gets copies.
    AWork = A;
    BWork = R;
    SolveGauss(AWork, BWork, XStep, RStep, N, Verdict);
    if (Verdict != VerdictOk)
        return;
    for (int i = 1; i <= N; ++i)
        StoreFloat48(LoadFloat48(X[i]) + LoadFloat48(XStep[i]), X[i]);
    StoreResiduals(A, B, X, N, R);
}

void StoreDifference(const Float48& After, const Float48& Before, Float48& Difference)
{
    StoreFloat48(LoadFloat48(After) - LoadFloat48(Before), Difference);
}
