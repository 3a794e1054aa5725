#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/StoredSystem.h"
#include "bench/exact/DecimalSystem.h"
#include "bench/exact/LongestAccepted.h"
#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/GaussLib.h"
#include "exact/ExactAnswer.h"
#include "exact/ExactNotes.h"
#include "exact/ExactSystem.h"

namespace {

constexpr int Order = 20;

// Everything the windows show of the exact answer after one solve: the system read and
// solved, the label's verdict, and every unknown's and residual's lines.
void ExactPart(benchmark::State& state, int spread)
{
    Fpu::Reset();
    const std::vector<std::string> cells = DecimalSystem(Order, spread, 11);
    TMatrix a{};
    TVector b{}, x{}, r{};
    StoreSystem(cells, Order, a, b);
    // Where the six-byte solve overflows, the stored solution is taken as all ones: what the
    // exact part costs hardly depends on it.
    std::string verdict;
    try {
        SolveGauss(a, b, x, r, Order, verdict);
    } catch (const EOverflow&) {
        verdict.clear();
    }
    if (verdict != VerdictOk)
        for (int i = 1; i <= Order; ++i)
            StoreFloat48(1.0L, x[i]);
    for (auto _ : state) {
        const exact::ExactSystem system(Order, cells);
        std::size_t length = exact::VerdictNote(system).size();
        for (int i = 1; i <= Order; ++i)
            length += exact::SolutionNote(exact::FiguresOf(system, i, x[i])).size() +
                      exact::ResidualNote(exact::ExactResidual(system, i, x)).size();
        benchmark::DoNotOptimize(length);
    }
}

void BM_ExactPartModerate(benchmark::State& state)
{
    ExactPart(state, 3);
}
BENCHMARK(BM_ExactPartModerate)->Unit(benchmark::kMillisecond);

void BM_ExactPartWideExponents(benchmark::State& state)
{
    ExactPart(state, 38);
}
BENCHMARK(BM_ExactPartWideExponents)->Unit(benchmark::kMillisecond);

void LongestNumbers(benchmark::State& state)
{
    Fpu::Reset();
    const std::vector<std::string> cells = LongestAccepted(DecimalSystem(Order, 1, 13), Order, state.range(0) != 0);
    TVector x{};
    for (int i = 1; i <= Order; ++i)
        StoreFloat48(1.0L, x[i]);
    for (auto _ : state) {
        const exact::ExactAnswer answer = exact::ExplainSolve(Order, cells, &x, &x);
        benchmark::DoNotOptimize(answer.verdict.data());
    }
    state.counters["places"] = std::stod(cells[0].substr(cells[0].find('-') + 1));
}
BENCHMARK(LongestNumbers)->ArgName("singular")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
