#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/StepWords.h"
#include "core/StoredNumber.h"
#include "exact/StepNotes.h"
#include "core/DecimalMarkScope.h"

namespace {

using SystemText = std::vector<std::vector<std::string>>;

// Flattens the rows in order, each right-hand side following its own coefficients, as StepNotes
// takes them.
std::vector<std::string> Cells(const SystemText& system)
{
    std::vector<std::string> cells;
    for (const auto& row : system)
        cells.insert(cells.end(), row.begin(), row.end());
    return cells;
}

// The recorded solve of the typed system by the strategy, or with the pivots chosen by hand when
// there are some.
EliminationTrace Traced(const SystemText& system, PivotStrategy strategy = PivotStrategy::Complete,
                        const std::vector<PivotCell>& pivots = {})
{
    const int n = static_cast<int>(system.size());
    TMatrix a{};
    TVector b{}, x{}, r{};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            StoreCellText(system[i - 1][j - 1], a[i][j]);
        StoreCellText(system[i - 1][n], b[i]);
    }
    std::string verdict;
    EliminationTrace trace;
    if (pivots.empty())
        SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, trace, strategy);
    else
        SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, trace, pivots);
    return trace;
}

const SystemText TinyCorner = {{"1e-20", "2", "3", "1"}, {"4", "5.5", "6", "2"}, {"7", "8", "10", "3.3"}};

// Step 1 of the 3 x 3 system takes 10 as pivot; equation 1 then holds -2.1 + 10^-20, -0.4, 0 | 0.01
// exactly, and its six-byte right-hand side 0.0100000000002183 lies 15.4 units away.
TEST(StepNotes, PutsTheExactPathBesideTheStoredOne)
{
    const DecimalMarkScope mark('.');
    const exact::StepNotes notes(Traced(TinyCorner), Cells(TinyCorner));
    // A system solved to the end has one step more than its order; the unsolved ones further down
    // end at the step where the solve stops.
    ASSERT_EQ(notes.LastStep(), 4);
    ASSERT_TRUE(notes.ExactMissing().empty());

    const std::vector<exact::StepCell> cells = notes.Cells(1);
    std::vector<std::string> exact, difference;
    for (int col = 1; col <= 4; ++col) {
        const exact::StepCell& cell = cells[static_cast<std::size_t>(EliminationTrace::Index(3, 1, col))];
        exact.push_back(cell.exact);
        difference.push_back(cell.difference);
    }
    EXPECT_EQ(exact, (std::vector<std::string>{"-2.1", "-0.4", "0", "0.01"}));
    // The unit is the last place of the six-byte value. Near -2.1 it is 2^-38 = 3.64E-12, and an
    // error of 1.46E-12 makes 0.4. The 0.01 is what remains of 1 - 0.99: it keeps the error of the
    // larger numbers while its own unit is only 2^-46, hence 15.4.
    EXPECT_EQ(difference, (std::vector<std::string>{"0.4", "1.2", "0", "15.4"}));
    EXPECT_EQ(cells[static_cast<std::size_t>(EliminationTrace::Index(3, 1, 4))].distance, exact::Distance::Many);
    // The cell shortens the exact value to -2.1; the tip keeps all 20 decimals, where the 10^-20
    // still shows.
    EXPECT_EQ(notes.CellTip(1, 1, 1), "Шестибайтовое: -2.09999999999854\nТочное: -2.09999999999999999999\n"
                                      "Разница: 0.4 ед. последнего разряда");

    const exact::StepFigures figures = notes.Figures(1);
    // After step 1 the largest remaining element is 2.1 in modulus, against 10 in the original
    // matrix.
    EXPECT_EQ(figures.growth, "Рост элементов: 0.21");
    EXPECT_EQ(figures.difference, "Наибольшая разница с точным значением: 15.4 ед. последнего разряда (уравнение 1, B).");
    EXPECT_EQ(figures.parting, "");
    EXPECT_EQ(notes.Figures(3).growth, "Рост элементов: — (оставшейся части нет)");
    // The numeric series is indexed by step too, and the tolerance covers the rounding of the text
    // to one decimal.
    EXPECT_NEAR(notes.LargestDifference()[1], 15.4, 0.05);
    EXPECT_NEAR(notes.Growth()[1], 0.21, 0.001);
}

struct PartingCase {
    const char* name;
    SystemText system;
    // The start of each step's sentence from step 1 on; empty where the paths agree.
    std::vector<std::string> parting;
    PivotStrategy strategy = PivotStrategy::Complete;
    // Chosen by hand when not empty.
    std::vector<PivotCell> pivots;
};

const PartingCase kPartingCases[] = {
    {"rows that store alike: the exact pivot is another, then the only one",
     {{"1", "1", "2"}, {"1", "1.0000000000001", "2.0000000000001"}},
     {"В точной арифметике ведущим здесь стал бы элемент 1.0000000000001 (уравнение 2, X2): по модулю он больше "
      "точного значения выбранного, 1. В шестибайтовом формате их модули равны.",
      "Шестибайтовые коэффициенты оставшейся части все равны нулю, а точные на этом пути — нет: например, "
      "1E-13 (уравнение 2, X2)."},
     PivotStrategy::Complete,
     {}},
    {"no solution in six bytes: the right-hand sides left by rounding",
     {{"1", "2", "3", "1"}, {"4", "5", "6", "2"}, {"7", "8", "9", "3"}},
     {"", "",
      "Точные коэффициенты здесь тоже все равны нулю, и точные правые части оставшихся уравнений — тоже: точная "
      "система на этом пути имеет множество решений."},
     PivotStrategy::Complete,
     {}},
    {"solved in six bytes: the last pivot is rounding left over",
     {{"0.1", "0.2", "0.3", "1"}, {"0.4", "0.5", "0.6", "2"}, {"0.7", "0.8", "0.9", "3"}},
     {"", "",
      "Точное значение на месте ведущего элемента равно 0, а шестибайтовое — -4.50957789854952E-13: это остаток "
      "округления. Точные коэффициенты оставшейся части все равны нулю: точная система на этом пути вырождена",
      "Точного пути дальше нет: на шаге 3 точное значение на месте ведущего элемента равно 0."},
     PivotStrategy::Complete,
     {}},
    // The exact search keeps to the strategy's rule: down the column it finds the same 1 as the
    // six-byte one, though complete pivoting would take the 1 of equation 1.
    {"partial pivoting: the exact search keeps to the column",
     {{"1e-4", "1", "1"}, {"1", "1", "2"}},
     {"", "", ""},
     PivotStrategy::Column,
     {}},
    {"partial pivoting: rows that store alike, then a pivot that rounds to 0",
     {{"1", "1", "2"}, {"1.0000000000001", "1", "2.0000000000001"}},
     {"В точной арифметике ведущим здесь стал бы элемент 1.0000000000001 (уравнение 2, X1): по модулю он больше "
      "точного значения выбранного, 1. В шестибайтовом формате их модули равны.",
      "Шестибайтовый ведущий элемент равен 0, а точная арифметика по тому же правилу взяла бы ведущим "
      "-1E-13 (уравнение 2, X2)."},
     PivotStrategy::Column,
     {}},
    // Rounding ties the first column, so the six-byte rook stays in equation 1 and walks to its 5,
    // while the exact one moves to equation 2 and stops at its 3, the larger in row and column.
    {"rook pivoting: a tie turned by rounding ends the search at a smaller element",
     {{"1", "5", "0", "1"}, {"1.0000000000001", "0", "3", "2"}, {"0", "1", "1", "3"}},
     {"В точной арифметике то же правило привело бы к элементу 3 (уравнение 2, X3), а не к выбранному 5: "
      "округление изменило сравнения на пути поиска.", "", "", ""},
     PivotStrategy::Rook,
     {}},
    // A pivot chosen by hand is not rounding's doing, however small.
    {"pivots chosen by hand: the small one taken on purpose",
     {{"1e-4", "1", "1"}, {"1", "1", "2"}},
     {"", "", ""},
     PivotStrategy::Complete,
     {{1, 1}, {2, 2}}},
    {"pivots chosen by hand: the exact value under the last one is 0",
     {{"0.1", "0.2", "0.3", "1"}, {"0.4", "0.5", "0.6", "2"}, {"0.7", "0.8", "0.9", "3"}},
     {"", "",
      "Точное значение на месте ведущего элемента равно 0, а шестибайтовое — ",
      "Точного пути дальше нет: на шаге 3 точное значение на месте ведущего элемента равно 0."},
     PivotStrategy::Complete,
     {{1, 1}, {2, 2}, {3, 3}}},
};

TEST(StepNotes, SaysWhereTheExactPathParts)
{
    const DecimalMarkScope mark('.');
    for (const PartingCase& c : kPartingCases) {
        SCOPED_TRACE(c.name);
        const exact::StepNotes notes(Traced(c.system, c.strategy, c.pivots), Cells(c.system));
        ASSERT_EQ(notes.LastStep(), static_cast<int>(c.parting.size()));
        EXPECT_EQ(notes.Figures(0).parting, "");
        for (int step = 1; step <= notes.LastStep(); ++step) {
            const std::string& expected = c.parting[static_cast<std::size_t>(step - 1)];
            const std::string parting = notes.Figures(step).parting;
            EXPECT_EQ(parting.substr(0, expected.size()), expected) << "step " << step;
            EXPECT_EQ(parting.empty(), expected.empty()) << "step " << step;
        }
    }
}

// Where the exact reading declines a cell, the six-byte steps are still shown, and why the
// exact ones are not.
TEST(StepNotes, WithoutExactValuesShowsTheStoredOnes)
{
    const DecimalMarkScope mark('.');
    const SystemText system = {{"2", "1"}};
    const std::pair<std::string, std::string> declined[] = {
        {std::string(100001, '7'), "Точных значений нет: в системе есть слишком длинные числа."},
        {"2,5", "Точных значений нет: текст ячейки больше не читается как число."},
    };
    for (const auto& [text, why] : declined) {
        // The trace comes from the sound equation 2x = 1 and only the text given for the exact
        // reading is bad, so the stored values must survive.
        const exact::StepNotes notes(Traced(system), {text, "1"});
        EXPECT_EQ(notes.ExactMissing(), why);
        EXPECT_EQ(notes.Figures(1).difference, why);
        const exact::StepCell cell = notes.Cells(1)[0];
        EXPECT_EQ(cell.stored, "1");
        EXPECT_TRUE(cell.exact.empty() && cell.difference.empty());
        EXPECT_TRUE(notes.Substitution()[0].exact.empty());
    }
}

}  // namespace

// Notes that take over earlier notes' shared steps tell every step as notes made afresh do, as the
// pivots are chosen, taken back and chosen otherwise.
TEST(StepNotes, TakingOverEarlierStepsTellsTheSameAsMakingThemAfresh)
{
    const DecimalMarkScope mark('.');
    const SystemText system = {{"0.1", "2", "3", "-4", "1"},
                               {"4", "5.5", "6", "0.3", "2"},
                               {"7", "8", "10", "1e-9", "3.3"},
                               {"-1", "0.7", "2", "9", "4"}};
    const std::vector<std::string> cells = Cells(system);
    const EliminationTrace designed = Traced(system);
    TMatrix a{};
    TVector b{};
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j)
            a[i][j] = designed.System[static_cast<std::size_t>(EliminationTrace::Index(4, i, j))];
        b[i] = designed.System[static_cast<std::size_t>(EliminationTrace::Index(4, i, 5))];
    }
    const auto path = [&](const std::vector<PivotCell>& pivots) {
        TMatrix work = a;
        TVector right = b, x{}, r{};
        std::string verdict;
        EliminationTrace trace;
        SolveGauss(work, right, x, r, 4, verdict, trace, pivots);
        return trace;
    };
    const auto told = [](const exact::StepNotes& notes) {
        std::vector<std::string> texts;
        for (int step = 0; step <= notes.LastStep(); ++step) {
            if (!notes.IsSubstitution(step)) {
                for (const exact::StepCell& cell : notes.Cells(step))
                    texts.push_back(cell.stored + "|" + cell.exact + "|" + cell.difference);
                texts.push_back(notes.CellTip(step, 2, 3));
            }
            const exact::StepFigures figures = notes.Figures(step);
            texts.push_back(figures.growth + "|" + figures.difference + "|" + figures.parting);
            texts.push_back(std::to_string(notes.Growth()[static_cast<std::size_t>(step)]) + "|" +
                            std::to_string(notes.LargestDifference()[static_cast<std::size_t>(step)]));
        }
        for (const exact::SubstitutedUnknown& unknown : notes.Substitution())
            texts.push_back(unknown.stored + "|" + unknown.exact + "|" + unknown.units + "|" + unknown.digits);
        return texts;
    };

    const std::vector<std::vector<PivotCell>> choices = {
        {},
        {{1, 1}},
        {{1, 1}, {3, 4}},
        {{1, 1}, {3, 4}, {2, 2}},
        {{1, 1}, {3, 4}, {2, 2}, {4, 3}},
        {{1, 1}, {3, 4}},
        {{1, 1}, {3, 4}, {4, 2}},
        {{1, 1}, {3, 4}, {4, 2}, {2, 3}},
        {{2, 4}, {1, 2}},
        {},
    };
    std::unique_ptr<exact::StepNotes> notes;
    for (const std::vector<PivotCell>& pivots : choices) {
        SCOPED_TRACE(pivots.size());
        const EliminationTrace trace = path(pivots);
        notes = notes ? std::make_unique<exact::StepNotes>(trace, cells, std::move(*notes))
                      : std::make_unique<exact::StepNotes>(trace, cells);
        EXPECT_EQ(told(*notes), told(exact::StepNotes(trace, cells)));
    }
}
