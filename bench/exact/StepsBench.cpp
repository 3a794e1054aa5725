#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ScaledDecimals.h"
#include "bench/StoredSystem.h"
#include "bench/exact/LongestAccepted.h"
#include "core/EliminationTrace.h"
#include "core/Fpu.h"
#include "core/GaussLib.h"
#include "exact/StepNotes.h"

namespace {

constexpr int Order = 20;

// The recorded six-byte solve, under the arithmetic's working control word.
EliminationTrace Solved(const std::vector<std::string>& cells)
{
    Fpu::Reset();
    TMatrix a{};
    TVector b{}, x{}, r{};
    StoreSystem(cells, Order, a, b);
    std::string verdict;
    EliminationTrace trace;
    SolveGauss(a, b, x, r, Order, verdict, trace);
    if (verdict != VerdictOk)
        throw std::runtime_error("the system was not solved");
    return trace;
}

// What opening the step window asks of the exact library: the path, and every step measured.
void Notes(benchmark::State& state, const std::vector<std::string>& cells)
{
    const EliminationTrace trace = Solved(cells);
    for (auto _ : state) {
        const exact::StepNotes notes(trace, cells);
        benchmark::DoNotOptimize(notes.LargestDifference().data());
    }
}

void BM_StepNotesModerate(benchmark::State& state)
{
    Notes(state, ScaledDecimals(Order, 2, 12));
}
BENCHMARK(BM_StepNotesModerate)->Unit(benchmark::kMillisecond);

void BM_StepNotesWideExponents(benchmark::State& state)
{
    Notes(state, ScaledDecimals(Order, 19, 12));
}
BENCHMARK(BM_StepNotesWideExponents)->Unit(benchmark::kMillisecond);

// The same for the longest numbers the exact answer still takes: the path is held to its bound.
void BM_StepNotesLongestAccepted(benchmark::State& state)
{
    Notes(state, LongestAccepted(ScaledDecimals(Order, 1, 13), Order, false));
}
BENCHMARK(BM_StepNotesLongestAccepted)->Unit(benchmark::kMillisecond);

// What moving to another step asks: the texts of its cells and its figures.
void BM_StepTexts(benchmark::State& state)
{
    const std::vector<std::string> cells = ScaledDecimals(Order, 2, 12);
    const exact::StepNotes notes(Solved(cells), cells);
    int step = 0;
    for (auto _ : state) {
        step = step % Order + 1;
        benchmark::DoNotOptimize(notes.Cells(step).data());
        benchmark::DoNotOptimize(notes.Figures(step).growth.data());
    }
}
BENCHMARK(BM_StepTexts)->Unit(benchmark::kMillisecond);

}  // namespace
