#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/ClassicSystems.h"
#include "core/DecimalMarkScope.h"
#include "core/PivotPath.h"
#include "ladder/MeasureLadder.h"
#include "ladder/PivotScore.h"
#include "ladder/RungSolve.h"

namespace {

using Cells = std::vector<std::string>;

const ladder::PivotScoreRow& RowOf(const ladder::PivotScore& score, const std::string& name)
{
    for (const ladder::PivotScoreRow& row : score.rows)
        if (row.name == name)
            return row;
    static const ladder::PivotScoreRow none;
    ADD_FAILURE() << "no row " << name;
    return none;
}

void ExpectSameFigures(const ladder::PivotScoreRow& got, const ladder::PivotScoreRow& want)
{
    EXPECT_EQ(got.units, want.units) << want.name;
    EXPECT_EQ(got.digits, want.digits) << want.name;
    EXPECT_EQ(got.growth, want.growth) << want.name;
}

// The pivots a rule takes on the system as the program stores it.
std::vector<PivotCell> PicksOf(int n, const Cells& cells, PivotStrategy strategy)
{
    const ladder::SixBytes stored = ladder::StoreAsTheProgram(n, cells);
    std::vector<PivotCell> picks;
    for (const EliminationStep& step : RecordPath(stored.a, stored.b, n, strategy).Steps)
        picks.push_back({step.Row, step.Col});
    return picks;
}

// 1E-20 in the corner: the diagonal pivots lose x1 entirely, x1 = x2 = 1 nearly.
const Cells Corner{"1E-20", "1", "1", "1", "1", "2"};

// A person who takes a rule's pivots scores the rule's own row, and par by how that row stands
// against complete pivoting's.
TEST(PivotScore, ARulesPivotsScoreItsRow)
{
    const DecimalMarkScope point('.');
    const ClassicSystem growth = MakeClassicSystem(ClassicMatrix::Growth, 8);
    const ClassicSystem wilson = MakeClassicSystem(ClassicMatrix::Wilson, 4);
    struct Case {
        const char* name;
        int n;
        Cells cells;
        PivotStrategy follows;
        Par par;
        const char* verdictStart;
    };
    const std::vector<Case> cases{
        {"corner, diagonal", 2, Corner, PivotStrategy::None, Par::Missed, "Хуже пара: "},
        {"corner, complete", 2, Corner, PivotStrategy::Complete, Par::Met, "Вровень с паром: "},
        {"growth, complete", growth.n, growth.cells, PivotStrategy::Complete, Par::Met, "Вровень с паром: "},
        {"growth, column", growth.n, growth.cells, PivotStrategy::Column, Par::Missed, "Хуже пара: "},
        {"growth, rook", growth.n, growth.cells, PivotStrategy::Rook, Par::Met, "Вровень с паром: "},
        // Complete pivoting is not the best on every system: here pivoting by column beats it.
        {"Wilson, column", wilson.n, wilson.cells, PivotStrategy::Column, Par::Beat, "Лучше пара: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ladder::PivotScore score = ladder::ScorePivots(c.n, c.cells, PicksOf(c.n, c.cells, c.follows));
        ASSERT_TRUE(score.failure.empty()) << score.failure;
        ASSERT_EQ(score.rows.size(), 5u);
        const char* names[] = {"свой", "полный", "по столбцу", "ладейный", "без выбора"};
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(score.rows[i].name, names[i]);
        ExpectSameFigures(score.rows[0], RowOf(score, PivotStrategyName(c.follows)));
        EXPECT_EQ(score.par, c.par);
        EXPECT_EQ(score.verdict.rfind(c.verdictStart, 0), 0u) << score.verdict;
        EXPECT_NE(score.verdict.find(RowOf(score, "полный").units + " ед."), std::string::npos) << score.verdict;
        if (c.par == Par::Met)
            EXPECT_EQ(score.ownUnits, score.parUnits);
        else if (c.par == Par::Beat)
            EXPECT_LT(score.ownUnits, score.parUnits);
        else
            EXPECT_GT(score.ownUnits, score.parUnits);
    }
}

// Every strategy's row is the comparison of formats' figures for the rung of the program's own
// solver with that strategy: the score and the comparison run the same solve.
TEST(PivotScore, EveryStrategysRowIsItsProgramRungInTheComparisonOfFormats)
{
    const DecimalMarkScope point('.');
    for (const ClassicSystem& system : {MakeClassicSystem(ClassicMatrix::Growth, 8), MakeClassicSystem(ClassicMatrix::Wilson, 4),
                                        MakeClassicSystem(ClassicMatrix::Hilbert, 6)}) {
        SCOPED_TRACE(system.description);
        const ladder::PivotScore score =
            ladder::ScorePivots(system.n, system.cells, PicksOf(system.n, system.cells, PivotStrategy::Complete));
        std::istringstream copy(ladder::MeasureLadder(system.n, system.cells).copy);
        int compared = 0;
        for (std::string line; std::getline(copy, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string field; std::getline(cells, field, '\t');)
                fields.push_back(field);
            if (fields.size() < 10 || fields[0] != "шестибайтовый, как в программе")
                continue;
            const ladder::PivotScoreRow& row = RowOf(score, fields[1]);
            EXPECT_EQ(row.digits, fields[3]) << fields[1];
            EXPECT_EQ(row.units, fields[8]) << fields[1];
            EXPECT_EQ(row.growth, fields[9]) << fields[1];
            ++compared;
        }
        EXPECT_EQ(compared, 4);
    }
}

// The diagonal pivot of the corner leaves x1 = 0: no right digit. Complete pivoting's solve gives
// x2 = 1 for 1 − 1E-20 nearly: 1E-20 over the last place below 1, 2^-40, and twenty digits right.
// On the growth matrix pivoting by column doubles the last column at
// every step and loses digits that complete pivoting keeps.
TEST(PivotScore, HandKnownFigures)
{
    const DecimalMarkScope point('.');
    {
        const ladder::PivotScore score = ladder::ScorePivots(2, Corner, {{1, 1}, {2, 2}});
        EXPECT_EQ(RowOf(score, "свой").digits, "0.0");
        EXPECT_GT(score.ownUnits, 1e11);  // |0 − 1| in units of 2^-39
        EXPECT_EQ(RowOf(score, "полный").units, "1.1E-8");
        EXPECT_EQ(RowOf(score, "полный").digits, "20.0");
    }
    {
        const ClassicSystem growth = MakeClassicSystem(ClassicMatrix::Growth, 8);
        const ladder::PivotScore score =
            ladder::ScorePivots(growth.n, growth.cells, PicksOf(growth.n, growth.cells, PivotStrategy::Complete));
        const ladder::PivotScoreRow& column = RowOf(score, "по столбцу");
        const ladder::PivotScoreRow& own = RowOf(score, "свой");
        EXPECT_EQ(column.growth, "128");
        EXPECT_EQ(own.growth, "2");
        EXPECT_LT(std::stod(own.units), std::stod(column.units));
        EXPECT_GT(std::stod(own.digits), std::stod(column.digits));
    }
}

// A zero pivot ends the person's solve and is what the verdict tells; a system without one
// exact solution is not scored.
TEST(PivotScore, UnsolvedAndUnscored)
{
    const DecimalMarkScope point('.');
    const ladder::PivotScore zero = ladder::ScorePivots(2, {"0", "1", "1", "1", "0", "1"}, {{1, 1}, {2, 2}});
    ASSERT_TRUE(zero.failure.empty());
    EXPECT_EQ(RowOf(zero, "свой").units, "—");
    EXPECT_EQ(RowOf(zero, "свой").digits, "—");
    EXPECT_EQ(zero.par, Par::Missed);
    EXPECT_EQ(zero.verdict, "Хуже пара: ведущий 0 на шаге 1 против 0 ед. у полного выбора.");
    EXPECT_EQ(zero.ownUnits, -1);

    struct Case {
        Cells cells;
        const char* failure;
    };
    const std::vector<Case> cases{
        {{"1", "2", "3", "2", "4", "6"}, "У системы нет единственного точного решения: счёт не подсчитан."},
        {{"1", "2", "3", "2", "4", "7"}, "У системы нет единственного точного решения: счёт не подсчитан."},
        {{"1E39", "0", "1", "0", "1", "1"}, "Система не помещается в шестибайтовый формат: счёт не подсчитан."},
    };
    for (const Case& c : cases) {
        const ladder::PivotScore score = ladder::ScorePivots(2, c.cells, {{1, 1}, {2, 2}});
        EXPECT_EQ(score.failure, c.failure) << c.cells[0] << " " << c.cells[5];
        EXPECT_TRUE(score.rows.empty());
    }
}

}  // namespace
