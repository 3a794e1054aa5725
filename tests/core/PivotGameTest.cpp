#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ClassicSystems.h"
#include "core/DecimalMarkScope.h"
#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/PivotGame.h"
#include "core/PivotPath.h"
#include "core/PivotRound.h"
#include "core/PivotStrategy.h"
#include "core/StoredNumber.h"

namespace {

struct Stored {
    const char* name;
    int n = 0;
    TMatrix a{};
    TVector b{};
};

Stored FromCells(const char* name, const ClassicSystem& system)
{
    Stored stored{name, system.n};
    for (int i = 1; i <= system.n; ++i)
        for (int j = 1; j <= system.n + 1; ++j)
            EXPECT_TRUE(StoreCellText(system.cells[static_cast<std::size_t>((i - 1) * (system.n + 1) + j - 1)],
                                      j <= system.n ? stored.a[i][j] : stored.b[i]));
    return stored;
}

Stored FromRows(const char* name, const std::vector<std::vector<long double>>& rows)
{
    Stored stored{name, static_cast<int>(rows.size())};
    for (int i = 1; i <= stored.n; ++i)
        for (int j = 1; j <= stored.n + 1; ++j)
            StoreFloat48(rows[i - 1][j - 1], j <= stored.n ? stored.a[i][j] : stored.b[i]);
    return stored;
}

// Magnitudes spread over twenty binary orders, so that every rule has real choices to make.
Stored Random(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<long double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-10, 10);
    std::vector<std::vector<long double>> rows(static_cast<std::size_t>(n));
    for (auto& row : rows)
        for (int j = 0; j <= n; ++j)
            row.push_back(std::ldexp(mantissa(random), exponent(random)));
    return FromRows("random", rows);
}

std::vector<Stored> Systems()
{
    return {FromCells("growth 8", MakeClassicSystem(ClassicMatrix::Growth, 8)),
            FromCells("Hilbert 5", MakeClassicSystem(ClassicMatrix::Hilbert, 5)), Random(9, 7)};
}

bool SameBits(const Float48& x, const Float48& y)
{
    return std::memcmp(x.Bytes, y.Bytes, sizeof x.Bytes) == 0;
}

void ExpectSameBits(const std::vector<Float48>& got, const std::vector<Float48>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(SameBits(got[i], want[i])) << what << " [" << i << "]";
}

// Everything a trace recorded, bit for bit.
void ExpectSameTrace(const EliminationTrace& got, const EliminationTrace& want)
{
    EXPECT_EQ(got.N, want.N);
    ExpectSameBits(got.System, want.System, "system");
    ASSERT_EQ(got.Steps.size(), want.Steps.size());
    for (std::size_t k = 0; k < got.Steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1));
        const EliminationStep& g = got.Steps[k];
        const EliminationStep& w = want.Steps[k];
        EXPECT_EQ(g.Row, w.Row);
        EXPECT_EQ(g.Col, w.Col);
        EXPECT_TRUE(SameBits(g.Pivot, w.Pivot));
        EXPECT_EQ(g.RowFrom, w.RowFrom);
        EXPECT_EQ(g.ColFrom, w.ColFrom);
        EXPECT_EQ(g.RowOrder, w.RowOrder);
        EXPECT_EQ(g.ColOrder, w.ColOrder);
        ExpectSameBits(g.Multipliers, w.Multipliers, "multipliers");
        ExpectSameBits(g.Cells, w.Cells, "cells");
    }
    ExpectSameBits(got.Unknowns, want.Unknowns, "unknowns");
    EXPECT_EQ(got.Verdict, want.Verdict);
}

std::vector<PivotCell> PicksOf(const EliminationTrace& trace)
{
    std::vector<PivotCell> picks;
    for (const EliminationStep& step : trace.Steps)
        picks.push_back({step.Row, step.Col});
    return picks;
}

EliminationTrace Solved(const Stored& s, const std::vector<PivotCell>& pivots, std::string& verdict)
{
    TMatrix a = s.a;
    TVector b = s.b, x{}, r{};
    EliminationTrace trace;
    SolveGauss(a, b, x, r, static_cast<std::uint8_t>(s.n), verdict, trace, pivots);
    return trace;
}

// A person who picks what a rule picks gets the rule's solve: every store, the unknowns and the
// verdict, also a rule's zero pivot. Fewer picks give the rule's first steps and no verdict.
TEST(PivotChosen, StrategysPicksGiveItsSolve)
{
    std::vector<Stored> systems = Systems();
    systems.push_back(FromRows("zero corner", {{0, 1, 1}, {1, 0, 1}}));
    for (const Stored& s : systems)
        for (PivotStrategy strategy : PivotStrategies) {
            SCOPED_TRACE(std::string(s.name) + ", " + PivotStrategyName(strategy));
            TMatrix a = s.a;
            TVector b = s.b, x{}, r{};
            std::string verdict;
            EliminationTrace want;
            SolveGauss(a, b, x, r, static_cast<std::uint8_t>(s.n), verdict, want, strategy);
            if (verdict != VerdictOk && strategy == PivotStrategy::Complete)
                continue;  // complete pivoting's own verdicts on a singular system are not a pivot's
            std::string chosenVerdict;
            const std::vector<PivotCell> picks = PicksOf(want);
            ExpectSameTrace(Solved(s, picks, chosenVerdict), want);
            EXPECT_EQ(chosenVerdict, verdict);
            if (s.n < 2 || picks.size() < 2)
                continue;
            const std::vector<PivotCell> fewer(picks.begin(), picks.end() - 1);
            const EliminationTrace partial = Solved(s, fewer, chosenVerdict);
            EXPECT_EQ(chosenVerdict, "");
            EXPECT_FALSE(partial.Finished());
            EXPECT_TRUE(partial.Unknowns.empty());
            ASSERT_EQ(partial.Steps.size(), fewer.size());
            ExpectSameBits(partial.Steps.back().Cells, want.Steps[fewer.size() - 1].Cells, "cells");
        }
}

TEST(PivotChosen, OutsideTheActivePartThrows)
{
    const Stored s = FromRows("3 × 3", {{4, 1, 2, 1}, {1, 3, 1, 2}, {2, 1, 5, 3}});
    const std::vector<std::vector<PivotCell>> cases{
        {{0, 1}}, {{1, 4}}, {{4, 1}}, {{2, 2}, {2, 1}}, {{2, 2}, {1, 2}}, {{2, 2}, {1, 1}, {1, 3}},
    };
    for (const std::vector<PivotCell>& pivots : cases) {
        std::string verdict;
        EXPECT_THROW(Solved(s, pivots, verdict), std::invalid_argument)
            << pivots.back().Row << ", " << pivots.back().Col << " at step " << pivots.size();
    }
}

// At every step each rule's hint is the cell the rule itself takes; taking the hints all the way
// gives the rule's solve.
TEST(PivotGame, HintsAreTheStrategysPicks)
{
    for (const Stored& s : Systems())
        for (PivotStrategy strategy : PivotStrategies) {
            SCOPED_TRACE(std::string(s.name) + ", " + PivotStrategyName(strategy));
            const EliminationTrace want = RecordPath(s.a, s.b, s.n, strategy);
            ASSERT_EQ(want.Verdict, VerdictOk);
            PivotGame game(s.a, s.b, s.n);
            for (int k = 1; k <= s.n; ++k) {
                ASSERT_FALSE(game.Over());
                EXPECT_EQ(game.NextStep(), k);
                const std::optional<PivotCell> hint = game.Hint(strategy);
                ASSERT_TRUE(hint.has_value());
                const EliminationStep& step = want.Steps[static_cast<std::size_t>(k - 1)];
                EXPECT_EQ(*hint, (PivotCell{step.Row, step.Col})) << "step " << k;
                ASSERT_EQ(game.Choose(hint->Row, hint->Col), PivotGame::Choice::Taken);
            }
            EXPECT_TRUE(game.Over());
            EXPECT_FALSE(game.Hint(strategy).has_value());
            ExpectSameTrace(game.Trace(), want);
        }
}

// The cell 2 of equation 2 holds 0 only after the first step; equation 3 is twice equation 1.
TEST(PivotGame, RefusalsChangeNothing)
{
    const Stored s = FromRows("zeros", {{1, 1, 1, 1}, {2, 2, 3, 2}, {2, 2, 2, 2}});
    PivotGame game(s.a, s.b, s.n);
    const EliminationTrace start = game.Trace();
    struct Refusal {
        int row, col;
        PivotGame::Choice choice;
    };
    const auto refuse = [&game](const std::vector<Refusal>& refusals) {
        const EliminationTrace before = game.Trace();
        const std::vector<PivotCell> pivots = game.Pivots();
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(std::to_string(r.row) + ", " + std::to_string(r.col));
            EXPECT_EQ(game.IsCandidate(r.row, r.col), r.choice != PivotGame::Choice::Outside);
            EXPECT_EQ(game.Choose(r.row, r.col), r.choice);
            EXPECT_EQ(game.Pivots(), pivots);
            ExpectSameTrace(game.Trace(), before);
        }
    };
    constexpr PivotGame::Choice Outside = PivotGame::Choice::Outside;
    constexpr PivotGame::Choice Zero = PivotGame::Choice::Zero;
    refuse({{0, 1, Outside}, {4, 1, Outside}, {1, 0, Outside}, {1, 4, Outside}, {1, 5, Outside}});
    EXPECT_FALSE(game.Stuck());
    ASSERT_EQ(game.Choose(1, 1), PivotGame::Choice::Taken);
    refuse({{1, 2, Outside}, {2, 1, Outside}, {3, 1, Outside}, {2, 2, Zero}, {3, 2, Zero}, {3, 3, Zero}});
    EXPECT_FALSE(game.Stuck());
    ASSERT_EQ(game.Choose(2, 3), PivotGame::Choice::Taken);
    // What is left is equation 3 in unknown 2, which holds 0.
    EXPECT_TRUE(game.Stuck());
    EXPECT_FALSE(game.Over());
    refuse({{3, 2, Zero}, {3, 3, Outside}, {2, 2, Outside}});
    EXPECT_TRUE(game.Trace().Verdict.empty());
    EXPECT_TRUE(game.Trace().Unknowns.empty());

    game.Restart();
    EXPECT_TRUE(game.Pivots().empty());
    EXPECT_EQ(game.NextStep(), 1);
    ExpectSameTrace(game.Trace(), start);
    EXPECT_FALSE(game.TakeBack());
}

// Taking every choice back returns each earlier trace, down to the start; making the same choices
// again gives the same bits.
TEST(PivotGame, TakeBackAndReplay)
{
    const Stored s = Random(6, 11);
    PivotGame game(s.a, s.b, s.n);
    const std::vector<PivotCell> choices{{3, 2}, {1, 6}, {6, 1}, {2, 3}, {4, 5}, {5, 4}};
    std::vector<EliminationTrace> traces{game.Trace()};
    for (const PivotCell& c : choices) {
        EXPECT_TRUE(game.Trace().Verdict.empty());
        ASSERT_EQ(game.Choose(c.Row, c.Col), PivotGame::Choice::Taken);
        traces.push_back(game.Trace());
    }
    EXPECT_TRUE(game.Over());
    EXPECT_EQ(game.NextStep(), s.n + 1);
    EXPECT_EQ(game.Trace().Verdict, VerdictOk);
    EXPECT_EQ(game.Trace().Unknowns.size(), static_cast<std::size_t>(s.n));
    EXPECT_EQ(game.Choose(5, 4), PivotGame::Choice::Outside);
    EXPECT_FALSE(game.IsCandidate(5, 4));

    for (std::size_t k = choices.size(); k > 0; --k) {
        ASSERT_TRUE(game.TakeBack());
        SCOPED_TRACE("back to " + std::to_string(k - 1) + " choices");
        EXPECT_EQ(game.Pivots().size(), k - 1);
        EXPECT_FALSE(game.Over());
        ExpectSameTrace(game.Trace(), traces[k - 1]);
    }
    EXPECT_FALSE(game.TakeBack());
    for (const PivotCell& c : choices)
        ASSERT_EQ(game.Choose(c.Row, c.Col), PivotGame::Choice::Taken);
    ExpectSameTrace(game.Trace(), traces.back());
}

// An overflow ends the game where it happened, with the steps before it; taking it back resumes.
TEST(PivotGame, OverflowEndsTheGame)
{
    const Stored s = FromRows("overflow", {{1e-30L, 1e30L, 1}, {1e30L, 1, 1}});
    PivotGame game(s.a, s.b, s.n);
    ASSERT_EQ(game.Choose(1, 1), PivotGame::Choice::Taken);
    EXPECT_TRUE(game.Over());
    EXPECT_TRUE(game.Trace().Steps.empty());
    EXPECT_TRUE(game.Trace().Verdict.empty());
    EXPECT_FALSE(game.Hint(PivotStrategy::Complete).has_value());
    EXPECT_EQ(game.Choose(2, 2), PivotGame::Choice::Outside);
    ASSERT_TRUE(game.TakeBack());
    EXPECT_FALSE(game.Over());
    EXPECT_EQ(game.Hint(PivotStrategy::Complete), (PivotCell{1, 2}));
}

std::vector<std::vector<std::string>> CellsOf(const PivotRound& round)
{
    std::vector<std::vector<std::string>> cells;
    for (int i = 0; i < PivotRound::Size; ++i)
        cells.push_back(round.At(i).system.cells);
    return cells;
}

// A seed is the round: the textbooks' systems, then random ones drawn from the seed alone.
TEST(PivotRound, SeedGivesTheRound)
{
    const PivotRound round(5, 4242);
    EXPECT_EQ(round.N(), 5);
    EXPECT_EQ(round.Seed(), 4242u);
    EXPECT_EQ(round.At(0).system.cells, MakeClassicSystem(ClassicMatrix::Hilbert, 5).cells);
    EXPECT_EQ(round.At(5).system.cells, MakeClassicSystem(ClassicMatrix::Growth, 5).cells);
    for (int i = 0; i < PivotRound::Size; ++i) {
        EXPECT_EQ(round.At(i).system.n, 5) << i;
        EXPECT_EQ(round.At(i).system.cells.size(), 30u) << i;
        EXPECT_FALSE(round.At(i).played);
    }
    EXPECT_EQ(round.At(6).name, "Случайная 1");
    EXPECT_EQ(CellsOf(PivotRound(5, 4242)), CellsOf(round));
    const PivotRound other(5, 4243);
    for (int i = 0; i < PivotRound::Size; ++i) {
        if (i < 6)
            EXPECT_EQ(other.At(i).system.cells, round.At(i).system.cells) << i;
        else
            EXPECT_NE(other.At(i).system.cells, round.At(i).system.cells) << i;
    }
    // The mersenne twister's first draw for seed 1 is 1791095845, which the round turns into
    // 1791095845 mod 199 − 99: a classmate's copy gets it on any platform.
    EXPECT_EQ(PivotRound(2, 1).At(6).system.cells[0], std::to_string(static_cast<int>(1791095845u % 199) - 99));
}

TEST(PivotRound, TotalsOfThePlayedSystems)
{
    const DecimalMarkScope point('.');
    struct Played {
        int hole;
        Par par;
        double own, par_;
    };
    struct Case {
        std::vector<Played> played;
        const char* own;
        const char* par;
        const char* tally;
        int next;
    };
    const std::vector<Case> cases{
        {{}, "0", "0", "лучше пара 0, вровень 0, хуже 0", 0},
        {{{0, Par::Beat, 2.5, 3}, {2, Par::Met, 1, 1}, {1, Par::Missed, 123456, 0.25}},
         "123000", "4.25", "лучше пара 1, вровень 1, хуже 1", 3},
        // No figure is counted as nothing; a sum rounding up to the next power of ten.
        {{{1, Par::Missed, -1, 0.5}, {0, Par::Missed, 999.6, -1}}, "1000", "0.5", "лучше пара 0, вровень 0, хуже 2", 2},
    };
    for (const Case& c : cases) {
        PivotRound round(4, 9);
        for (const Played& p : c.played)
            round.Record(p.hole, p.par, "свой", "пар", p.own, p.par_);
        SCOPED_TRACE(c.tally);
        EXPECT_EQ(round.OwnTotal(), c.own);
        EXPECT_EQ(round.ParTotal(), c.par);
        EXPECT_EQ(round.Tally(), c.tally);
        EXPECT_EQ(round.Next(), c.next);
    }
    PivotRound round(4, 9);
    for (int i = 0; i < PivotRound::Size; ++i)
        round.Record(i, Par::Met, "1", "1", 1, 1);
    EXPECT_EQ(round.Next(), PivotRound::Size);
    EXPECT_EQ(round.OwnTotal(), "9");
    EXPECT_TRUE(round.At(8).played);
    EXPECT_EQ(round.At(8).par, Par::Met);
}

}  // namespace
