#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"

namespace {

using EigenMatrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using EigenVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

// A handful of systems cycled through, so that one lucky pivot pattern does not
// decide the timing. Both solvers get the same six-byte values.
struct Systems {
    static constexpr int Count = 8;
    std::vector<TMatrix> A;
    std::vector<TVector> B;
    std::vector<EigenMatrix> EigenA;
    std::vector<EigenVector> EigenB;

    explicit Systems(int n) : A(Count), B(Count), EigenA(Count, EigenMatrix(n, n)),
                              EigenB(Count, EigenVector(n))
    {
        std::mt19937 random(static_cast<unsigned>(n));
        std::uniform_real_distribution<long double> value(-1000, 1000);
        for (int t = 0; t < Count; ++t) {
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    StoreFloat48(value(random), A[t][i][j]);
                    EigenA[t](i - 1, j - 1) = LoadFloat48(A[t][i][j]);
                }
                StoreFloat48(value(random), B[t][i]);
                EigenB[t](i - 1) = LoadFloat48(B[t][i]);
            }
        }
    }
};

// Each iteration starts from a fresh copy of the n x n system, since
// SolveGauss works in place; the peer copies the matrix into its
// decomposition in the same way. With a trace, the solve records every step
// in it, as the main window's solve does; one trace serves every solve.
void SolveSystems(benchmark::State& state, EliminationTrace* trace)
{
    const int n = static_cast<int>(state.range(0));
    const Systems systems(n);
    TMatrix a;
    TVector b;
    TVector x;
    TVector r;
    std::string verdict;
    int t = 0;
    for (auto _ : state) {
        for (int i = 1; i <= n; ++i)
            std::copy_n(&systems.A[t][i][1], n, &a[i][1]);
        b = systems.B[t];
        if (trace)
            SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, *trace);
        else
            SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(r);
        t = (t + 1) % Systems::Count;
    }
    if (verdict != VerdictOk)
        state.SkipWithError("a benchmark system was singular");
}

void BM_SolveGauss(benchmark::State& state)
{
    SolveSystems(state, nullptr);
}

void BM_SolveGaussRecorded(benchmark::State& state)
{
    EliminationTrace trace;
    SolveSystems(state, &trace);
}

// The same job: factorise with complete pivoting, solve, and take the residuals.
void BM_EigenFullPivLU(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Systems systems(n);
    Eigen::FullPivLU<EigenMatrix> lu(n, n);
    EigenVector x(n);
    EigenVector r(n);
    int t = 0;
    for (auto _ : state) {
        lu.compute(systems.EigenA[t]);
        x = lu.solve(systems.EigenB[t]);
        r = systems.EigenB[t] - systems.EigenA[t] * x;
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(r.data());
        t = (t + 1) % Systems::Count;
    }
}

BENCHMARK(BM_SolveGauss)->Arg(20)->Arg(55)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveGaussRecorded)->Arg(20)->Arg(55)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EigenFullPivLU)->Arg(20)->Arg(55)->Unit(benchmark::kMicrosecond);

}  // namespace
