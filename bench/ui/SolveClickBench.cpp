#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>
#include <memory>

#include "core/Random.h"
#include "ui/Main.h"
#include "ui/Startup.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/toolkit/Application.h"

namespace {

constexpr int Unknowns = 20;

// The three windows as start-up makes them, with an auto-filled system of 20
// equations; the windows stay hidden, as on a machine without a display.
std::unique_ptr<TForm1> MakeWindows()
{
    std::unique_ptr<TForm1> main(new TForm1);
    new TForm2;
    new TForm3;
    main->TrackBar1->setValue(Unknowns);
    RandomSeed = 12345u;
    main->Button1->click();
    return main;
}

void SolveClick(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows();
    for (auto _ : state)
        main->BitBtn1->click();
    if (main->Label3->text() != QStringLiteral("Система успешно решена:"))
        state.SkipWithError("the system was not solved");
}
BENCHMARK(SolveClick)->Unit(benchmark::kMicrosecond);

void RefineFiftyPasses(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows();
    Form3->TrackBar1->setValue(50);
    for (auto _ : state)
        Form3->Button1->click();
    if (Form3->Series1->Count() != 50)
        state.SkipWithError("the refinement did not run 50 passes");
}
BENCHMARK(RefineFiftyPasses)->Unit(benchmark::kMicrosecond);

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
