#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ScaledDecimals.h"
#include "bench/exact/DecimalSystem.h"
#include "core/Fpu.h"
#include "ladder/MeasureLadder.h"

namespace {

constexpr int Order = 20;

// Everything the window of number formats shows for one system: the 28 solves, κ∞ and every
// exact figure with its texts.
void Measure(benchmark::State& state, const std::vector<std::string>& cells)
{
    Fpu::Reset();
    for (auto _ : state) {
        const ladder::Ladder ladder = ladder::MeasureLadder(Order, cells);
        benchmark::DoNotOptimize(ladder.copy.data());
    }
}

void BM_LadderModerate(benchmark::State& state)
{
    Measure(state, DecimalSystem(Order, 3, 11));
}
BENCHMARK(BM_LadderModerate)->Unit(benchmark::kMillisecond);

// Exponents up to ±300, which binary64 and the extended format hold while the narrower formats
// cannot store the system.
void BM_LadderWideExponents(benchmark::State& state)
{
    Measure(state, ScaledDecimals(Order, 150, 11));
}
BENCHMARK(BM_LadderWideExponents)->Unit(benchmark::kMillisecond);

// Exponents within ±38, which every format but binary16 and bfloat16 stores, many as subnormal.
void BM_LadderSixByteRange(benchmark::State& state)
{
    Measure(state, ScaledDecimals(Order, 19, 11));
}
BENCHMARK(BM_LadderSixByteRange)->Unit(benchmark::kMillisecond);

}  // namespace
