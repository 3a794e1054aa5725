#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScaledDecimals.h"
#include "ui/Startup.h"
#include "ui/windows/Main.h"
#include "ui/steps/StepsWindow.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace {

constexpr int Unknowns = 20;

void TypeDecimals(TForm1& main, int spread)
{
    const std::vector<std::string> cells = ScaledDecimals(Unknowns, spread, 12);
    for (int r = 1; r <= Unknowns; ++r)
        for (int c = 1; c <= Unknowns + 1; ++c)
            main.StringGrid2->SetCell(c, r, QString::fromStdString(cells[static_cast<std::size_t>((r - 1) * (Unknowns + 1) + c - 1)]));
}

// The three windows with a system of 20 equations, solved; the step window not yet made.
std::unique_ptr<TForm1> SolvedWindows(int spread)
{
    std::unique_ptr<TForm1> main = CreateSolvingWindows();
    main->TrackBar1->setValue(Unknowns);
    TypeDecimals(*main, spread);
    main->BitBtn1->click();
    return main;
}

bool Solved(const TForm1& main)
{
    return main.Label3->text() == QStringLiteral("Система успешно решена:");
}

// Opening the window on a solved system: the exact path built, every step measured, step 1
// laid out and painted. Each opening follows a solve of its own, outside the timing.
void OpenSteps(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = SolvedWindows(static_cast<int>(state.range(0)));
    TStepsWindow::Open(main.get(), main->Session());
    for (auto _ : state) {
        state.PauseTiming();
        StepsWindow->hide();
        main->BitBtn1->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        TStepsWindow::Open(main.get(), main->Session());
        StepsWindow->ShowStep(1);
        StepsWindow->repaint();
    }
    if (!Solved(*main) || StepsWindow->Step() != 1 || !StepsWindow->ExactView->isEnabled())
        state.SkipWithError("the window shows no exact path of a solve");
}
BENCHMARK(OpenSteps)->ArgName("spread")->Arg(2)->Arg(19)->Unit(benchmark::kMillisecond);

// Moving from step to step of an open window, each laid out and painted.
void MoveStep(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = SolvedWindows(2);
    TStepsWindow::Open(main.get(), main->Session());
    StepsWindow->ShowView(static_cast<TStepsWindow::View>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        step = step % Unknowns + 1;
        StepsWindow->ShowStep(step);
        StepsWindow->repaint();
    }
    if (!Solved(*main) || StepsWindow->Step() != step)
        state.SkipWithError("the window did not move");
}
BENCHMARK(MoveStep)->ArgName("view")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Another strategy's path in place of the solve's own: its six-byte solve, its exact path and
// every step measured, the shown step laid out and painted.
void ShowStrategy(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = SolvedWindows(2);
    TStepsWindow::Open(main.get(), main->Session());
    const auto other = static_cast<TStepsWindow::Pivots>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StepsWindow->ShowPivots(TStepsWindow::Pivots::Complete);
        state.ResumeTiming();
        StepsWindow->ShowPivots(other);
        StepsWindow->repaint();
    }
    if (!Solved(*main) || StepsWindow->Strategy->currentIndex() != static_cast<int>(other))
        state.SkipWithError("the window did not change its pivots");
}
BENCHMARK(ShowStrategy)->ArgName("pivots")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Choosing the pivot of a step by hand, the cursor's cell by Enter: the solve again with the
// pivots so far, its exact path, the next step laid out and painted. Choosing the last pivot
// also scores the path against every strategy. The choice is taken back outside the timing.
void ChoosePivot(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = SolvedWindows(2);
    TStepsWindow::Open(main.get(), main->Session());
    StepsWindow->ShowPivots(TStepsWindow::Pivots::Own);
    const int step = static_cast<int>(state.range(0));
    while (StepsWindow->Game()->NextStep() < step)
        StepsWindow->ChooseAtCursor();
    for (auto _ : state) {
        StepsWindow->ChooseAtCursor();
        StepsWindow->repaint();
        state.PauseTiming();
        StepsWindow->TakeBack();
        state.ResumeTiming();
    }
    if (!Solved(*main) || StepsWindow->Game()->NextStep() != step)
        state.SkipWithError("no pivot was chosen");
}
BENCHMARK(ChoosePivot)->ArgName("step")->Arg(1)->Arg(10)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
