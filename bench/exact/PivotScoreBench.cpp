#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/StoredSystem.h"
#include "bench/exact/DecimalSystem.h"
#include "core/Fpu.h"
#include "core/PivotGame.h"
#include "core/PivotPath.h"
#include "exact/StepNotes.h"
#include "ladder/PivotScore.h"

namespace {

constexpr int Order = 20;

struct Stored {
    TMatrix a{};
    TVector b{};
};

// The ladder's moderate system, stored as the program stores it, under the working control word.
Stored ModerateSystem(const std::vector<std::string>& cells)
{
    Fpu::Reset();
    Stored stored;
    StoreSystem(cells, Order, stored.a, stored.b);
    return stored;
}

// Complete pivoting's pivots: the person who plays par.
std::vector<PivotCell> CompletePicks(const Stored& stored)
{
    std::vector<PivotCell> picks;
    for (const EliminationStep& step : RecordPath(stored.a, stored.b, Order, PivotStrategy::Complete).Steps)
        picks.push_back({step.Row, step.Col});
    if (picks.size() != static_cast<std::size_t>(Order))
        throw std::runtime_error("the system was not solved");
    return picks;
}

// What the score of a finished game asks of the exact library: the exact solution and five solves
// measured against it.
void BM_PivotScoreModerate(benchmark::State& state)
{
    const std::vector<std::string> cells = DecimalSystem(Order, 3, 11);
    const std::vector<PivotCell> picks = CompletePicks(ModerateSystem(cells));
    if (const std::string failure = ladder::ScorePivots(Order, cells, picks).failure; !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        const ladder::PivotScore score = ladder::ScorePivots(Order, cells, picks);
        benchmark::DoNotOptimize(score.verdict.data());
    }
}
BENCHMARK(BM_PivotScoreModerate)->Unit(benchmark::kMillisecond);

// What the window does on the last choice of a game: the solve replayed with every pivot, and the
// step notes of its path. Taking the choice back again is not timed.
void BM_PivotChooseLast(benchmark::State& state)
{
    const std::vector<std::string> cells = DecimalSystem(Order, 3, 11);
    const Stored stored = ModerateSystem(cells);
    const std::vector<PivotCell> picks = CompletePicks(stored);
    PivotGame game(stored.a, stored.b, Order);
    for (const PivotCell& pick : picks)
        game.Choose(pick.Row, pick.Col);
    if (!exact::StepNotes(game.Trace(), cells).ExactMissing().empty()) {
        state.SkipWithError("the notes have no exact values");
        return;
    }
    game.TakeBack();
    for (auto _ : state) {
        if (game.Choose(picks.back().Row, picks.back().Col) != PivotGame::Choice::Taken) {
            state.SkipWithError("the last choice was refused");
            break;
        }
        const exact::StepNotes notes(game.Trace(), cells);
        benchmark::DoNotOptimize(notes.LargestDifference().data());
        state.PauseTiming();
        game.TakeBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PivotChooseLast)->Unit(benchmark::kMillisecond);

}  // namespace
