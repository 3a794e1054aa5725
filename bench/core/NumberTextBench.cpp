/*
 * Times turning numbers into text and text into numbers. Formatting and one of the parsing
 * benchmarks work from the same 1024 sample values, while the other parses short integers. Each
 * benchmark calls Fpu::Reset first, prepares its inputs outside the timed loop and then cycles
 * through them by index.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/Float48.h"
#include "core/Fpu.h"
#include "core/NumberText.h"

namespace {

// Values as the grids hold them: widened six-byte reals of mixed magnitude.
std::vector<long double> SampleValues()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<long double> values(1024);
    for (long double& v : values) {
        Float48 f;
        // Magnitudes reach at most 10 · 10^12 = 10^13. Storing to six bytes and loading back drops
        // the digits a grid cell could not hold.
        StoreFloat48(static_cast<long double>(mantissa(random)) * ScaleByPowerOfTen(1.0L, exponent(random)), f);
        v = LoadFloat48(f);
    }
    return values;
}

void BM_FormatNumber(benchmark::State& state)
{
    Fpu::Reset();
    const std::vector<long double> values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseNumber(benchmark::State& state)
{
    Fpu::Reset();
    std::vector<std::string> texts;
    // The parser is timed on the formatter's own output, made here so that formatting stays out of
    // the timing.
    for (long double v : SampleValues())
        texts.push_back(FormatNumber(v));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseNumber);

void BM_ParseNumberTypedInteger(benchmark::State& state)
{
    Fpu::Reset();
    const std::string texts[] = {"12", "-7", "0", "100", "-35"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNumber(texts[i]));
        i = (i + 1) % std::size(texts);
    }
}
BENCHMARK(BM_ParseNumberTypedInteger);

}  // namespace
