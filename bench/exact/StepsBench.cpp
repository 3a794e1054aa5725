#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ScaledDecimals.h"
#include "bench/exact/LongestAccepted.h"
#include "core/EliminationTrace.h"
#include "core/Fpu.h"
#include "core/GaussLib.h"
#include "core/StoredNumber.h"
#include "exact/StepNotes.h"

namespace {

constexpr int Order = 20;

EliminationTrace Solved(const std::vector<std::string>& cells)
{
    TMatrix a{};
    TVector b{}, x{}, r{};
    for (int i = 1; i <= Order; ++i) {
        for (int j = 1; j <= Order; ++j)
            StoreCellText(cells[static_cast<std::size_t>((i - 1) * (Order + 1) + j - 1)], a[i][j]);
        StoreCellText(cells[static_cast<std::size_t>((i - 1) * (Order + 1) + Order)], b[i]);
    }
    std::string verdict;
    EliminationTrace trace;
    SolveGauss(a, b, x, r, Order, verdict, trace);
    if (verdict != VerdictOk)
        throw std::runtime_error("the system was not solved");
    return trace;
}

// What opening the step window asks of the exact library: the path, and every step measured.
void Notes(benchmark::State& state, int spread)
{
    Fpu::Reset();
    const std::vector<std::string> cells = ScaledDecimals(Order, spread, 12);
    const EliminationTrace trace = Solved(cells);
    for (auto _ : state) {
        const exact::StepNotes notes(trace, cells);
        benchmark::DoNotOptimize(notes.LargestDifference().data());
    }
}

void BM_StepNotesModerate(benchmark::State& state)
{
    Notes(state, 2);
}
BENCHMARK(BM_StepNotesModerate)->Unit(benchmark::kMillisecond);

void BM_StepNotesWideExponents(benchmark::State& state)
{
    Notes(state, 19);
}
BENCHMARK(BM_StepNotesWideExponents)->Unit(benchmark::kMillisecond);

// The same for the longest numbers the exact answer still takes: the path is held to its bound.
void BM_StepNotesLongestAccepted(benchmark::State& state)
{
    Fpu::Reset();
    const std::vector<std::string> cells = LongestAccepted(ScaledDecimals(Order, 1, 13), Order, false);
    const EliminationTrace trace = Solved(cells);
    for (auto _ : state) {
        const exact::StepNotes notes(trace, cells);
        benchmark::DoNotOptimize(notes.LargestDifference().data());
    }
}
BENCHMARK(BM_StepNotesLongestAccepted)->Unit(benchmark::kMillisecond);

// What moving to another step asks: the texts of its cells and its figures.
void BM_StepTexts(benchmark::State& state)
{
    Fpu::Reset();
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
