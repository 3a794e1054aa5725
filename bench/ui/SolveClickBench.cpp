#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>
#include <memory>
#include <random>

#include "core/Random.h"
#include "ui/windows/Main.h"
#include "ui/Startup.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"
#include "ui/toolkit/Application.h"

namespace {

constexpr int Unknowns = 20;

// Texts of 15 significant digits and moderate magnitude, as a spreadsheet gives them.
void TypeDecimals(TForm1& main)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-3, 2);
    for (int r = 1; r <= Unknowns; ++r)
        for (int c = 1; c <= Unknowns + 1; ++c)
            main.StringGrid2->SetCell(c, r, QStringLiteral("%1E%2").arg(mantissa(random)).arg(exponent(random) - 14));
}

// The three windows as start-up makes them, with a system of 20 equations, auto-filled or
// typed as decimals; the windows stay hidden, as on a machine without a display. The exact
// answer beside the results is on or off.
std::unique_ptr<TForm1> MakeWindows(const benchmark::State& state)
{
    std::unique_ptr<TForm1> main = CreateSolvingWindows();
    main->TrackBar1->setValue(Unknowns);
    RandomSeed = 12345u;
    main->Button1->click();
    if (state.range(1) != 0)
        TypeDecimals(*main);
    main->Session().ExplainsExactly = state.range(0) != 0;
    return main;
}

void SolveClick(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows(state);
    for (auto _ : state)
        main->BitBtn1->click();
    if (main->Label3->text() != QStringLiteral("Система успешно решена:"))
        state.SkipWithError("the system was not solved");
    if (main->Session().ExplainsExactly && main->Label3->toolTip().isEmpty())
        state.SkipWithError("no exact answer");
}
BENCHMARK(SolveClick)->ArgNames({"exact", "decimals"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void RefineFiftyPasses(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows(state);
    Form3->TrackBar1->setValue(50);
    for (auto _ : state)
        Form3->Button1->click();
    if (Form3->Series1->Count() != 50)
        state.SkipWithError("the refinement did not run 50 passes");
}
BENCHMARK(RefineFiftyPasses)->ArgNames({"exact", "decimals"})->ArgsProduct({{0, 1}, {0}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    toolkit::Application app(argc, argv);
    StartArithmetic();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
