#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/Errors.h"
#include "core/GaussLib.h"
#include "core/NumberText.h"
#include "core/StepWords.h"
#include "core/StoredNumber.h"
#include "core/DecimalMarkScope.h"

namespace {

using SystemText = std::vector<std::vector<std::string>>;

// Solves a system typed as text, the way the main window reads and solves it.
EliminationTrace Traced(const SystemText& system, std::string& verdict)
{
    // The typed rows count from 0 and the solver's arrays from 1; the text at index n of a row is
    // its right-hand side.
    const int n = static_cast<int>(system.size());
    TMatrix a{};
    TVector b{}, x{}, r{};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            EXPECT_TRUE(StoreCellText(system[i - 1][j - 1], a[i][j]));
        EXPECT_TRUE(StoreCellText(system[i - 1][n], b[i]));
    }
    EliminationTrace trace;
    SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, trace);
    return trace;
}

// Turns stored numbers into text, so that a failing comparison shows decimals instead of bytes.
std::vector<std::string> Texts(const std::vector<Float48>& values)
{
    std::vector<std::string> texts;
    for (const Float48& value : values)
        texts.push_back(StoredText(value));
    return texts;
}

struct StepCase {
    const char* name;
    SystemText system;
    // Counted from 1; the test subtracts one to index Steps.
    int step;
    // The pivot's equation, unknown and value, and the positions they were exchanged from.
    int row, col;
    const char* pivot;
    // Positions in the current order, while row and col are the original numbers: in step 2 of the
    // 2×2 system, equation 1 stands at position 2.
    int rowFrom, colFrom;
    // One for each equation still below the pivot, in the current order: for TinyCorner, 6 belongs
    // to equation 2 and 3 to equation 1, which the exchange moved to the bottom.
    std::vector<std::string> multipliers;
    // One equation's coefficients and right-hand side after the step, as the grids show them.
    int equation;
    std::vector<std::string> cells;
    // Only the beginning of the text: the test cuts the produced words to this length, so a case
    // may stop early.
    const char* words;
    // The steps the trace holds and the verdict it ends with.
    std::size_t steps;
    const char* verdict;
};

// The largest element lies in the far corner, so step 1 has to exchange both a row and a column.
// Equation 1 then loses three times 7/10 from its tiny X1 coefficient, which gives about -2.1.
const SystemText TinyCorner = {{"1e-20", "2", "3", "1"}, {"4", "5.5", "6", "2"}, {"7", "8", "10", "3.3"}};

// The 2×2 system traced: step 1 divides equation 2 by 4 into 0.75, 1, 1.25 and takes it twice from
// equation 1, leaving -0.5, 0, 0.5. Step 2 divides that by -0.5 into 1, 0, -1.
const StepCase kStepCases[] = {
    {"the largest of all, 10, exchanged into the corner",
     TinyCorner, 1, 3, 3, "10", 3, 3, {"6", "3"},
     1, {"-2.09999999999854", "-0.400000000000546", "0", "0.0100000000002183"},
     "Ведущий элемент 10 — уравнение 3, неизвестное X3: наибольший по модулю в оставшейся части. "
     "Уравнения 3 и 1 меняются местами (места 1 и 3). Неизвестные X3 и X1 меняются местами (места 1 и 3). "
     "Уравнение 3 делится на него. Из уравнений ниже вычитается уравнение 3, умноженное на множитель: "
     "ур-е 2 — 6; ур-е 1 — 3.",
     3, VerdictOk},
    {"a row and a column exchanged", {{"1", "2", "3"}, {"3", "4", "5"}}, 1, 2, 2, "4", 2, 2, {"2"},
     1, {"-0.5", "0", "0.5"},
     "Ведущий элемент 4 — уравнение 2, неизвестное X2: наибольший по модулю в оставшейся части. "
     "Уравнения 2 и 1 меняются местами (места 1 и 2). Неизвестные X2 и X1 меняются местами (места 1 и 2). ",
     2, VerdictOk},
    {"the last pivot: nothing left below it", {{"1", "2", "3"}, {"3", "4", "5"}}, 2, 1, 1, "-0.5", 2, 2, {},
     1, {"1", "0", "-1"},
     "Ведущий элемент -0.5 — уравнение 1, неизвестное X1: наибольший по модулю в оставшейся части. "
     "Без перестановок. Уравнение 1 делится на него. Исключать больше нечего: это последнее уравнение.",
     2, VerdictOk},
    {"no pivot left: the trace ends with the verdict", {{"1", "2", "3"}, {"2", "4", "6"}}, 2, 1, 1, "0", 2, 2, {},
     1, {"0", "0", "0"},
     "Все оставшиеся коэффициенты равны нулю (уравнения 1; неизвестные X1): ведущего элемента нет. "
     "Правые части этих уравнений тоже равны нулю: система имеет множество решений.",
     2, VerdictManySolutions},
    {"no pivot left, a right-hand side is not zero",
     {{"1", "2", "4", "2"}, {"2", "4", "8", "2"}, {"4", "8", "16", "4"}}, 2, 2, 2, "0", 2, 2, {},
     1, {"0", "0", "0", "1"},
     "Все оставшиеся коэффициенты равны нулю (уравнения 2, 1; неизвестные X2, X1): ведущего элемента нет. "
     "Правая часть уравнения 1 не равна нулю: система не имеет решений.",
     2, VerdictNoSolution},
};

TEST(EliminationTrace, RecordsEveryStepAsStored)
{
    const DecimalMarkScope mark('.');
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        std::string verdict;
        const EliminationTrace trace = Traced(c.system, verdict);
        EXPECT_EQ(trace.Verdict, verdict);
        EXPECT_EQ(verdict, c.verdict);
        // Fatal, because the lookup below would run past the end of a shorter trace. A step that
        // finds no pivot counts too: the singular 3×3 system gives two steps.
        ASSERT_EQ(trace.Steps.size(), c.steps);
        EXPECT_EQ(trace.Unknowns.size(), verdict == VerdictOk ? c.system.size() : 0u);

        const EliminationStep& step = trace.Steps[static_cast<std::size_t>(c.step - 1)];
        EXPECT_EQ(step.Row, c.row);
        EXPECT_EQ(step.Col, c.col);
        EXPECT_EQ(StoredText(step.Pivot), c.pivot);
        EXPECT_EQ(step.RowFrom, c.rowFrom);
        EXPECT_EQ(step.ColFrom, c.colFrom);
        EXPECT_EQ(Texts(step.Multipliers), c.multipliers);
        const int n = trace.N;
        // Cells is flat with n + 1 entries an equation, so the range from column 1 takes in the
        // right-hand side as well.
        const auto first = step.Cells.begin() + EliminationTrace::Index(n, c.equation, 1);
        EXPECT_EQ(Texts({first, first + n + 1}), c.cells);
        EXPECT_EQ(StepWords(trace, c.step).substr(0, std::string(c.words).size()), c.words);
    }
}

// The words say which rule took each pivot; a rule other than complete pivoting stops at a zero.
TEST(EliminationTrace, WordsNameTheRuleThatTookThePivot)
{
    const DecimalMarkScope mark('.');
    struct Case {
        std::optional<PivotStrategy> strategy;
        const char* system;
        const char* step1;
    } const cases[] = {
        {PivotStrategy::Column, "Ведущий элемент выбирается в своём столбце",
         "Ведущий элемент 2 — уравнение 2, неизвестное X1: наибольший по модулю в своём столбце. "},
        {PivotStrategy::Rook, "Ведущий элемент ищется поочерёдно",
         "Ведущий элемент 2 — уравнение 2, неизвестное X1: наибольший по модулю и в своей строке, и в своём столбце. "},
        {PivotStrategy::None, "Ведущие элементы не выбираются",
         "Ведущий элемент — уравнение 1, неизвестное X1, стоит на диагонали — равен 0: делить на него нельзя, "
         "исключение остановлено."},
        {std::nullopt, "Ведущие элементы выбираете вы.",
         "Ведущий элемент 1 — уравнение 1, неизвестное X2: выбран вами. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        TMatrix a{};
        TVector b{}, x{}, r{};
        const SystemText system = {{"0", "1", "1"}, {"2", "1", "3"}};
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 2; ++j)
                ASSERT_TRUE(StoreCellText(system[i - 1][j - 1], a[i][j]));
            ASSERT_TRUE(StoreCellText(system[i - 1][2], b[i]));
        }
        std::string verdict;
        EliminationTrace trace;
        if (c.strategy)
            SolveGauss(a, b, x, r, 2, verdict, trace, *c.strategy);
        else
            SolveGauss(a, b, x, r, 2, verdict, trace, std::vector<PivotCell>{{1, 2}, {2, 1}});
        EXPECT_NE(StepWords(trace, 0).find(c.system), std::string::npos) << StepWords(trace, 0);
        EXPECT_EQ(StepWords(trace, 1).substr(0, std::string(c.step1).size()), c.step1);
    }
}

// The trace holds the steps that were done when an error left the solve, and says where it did.
TEST(EliminationTrace, AnOverflowLeavesTheWholeStepsBeforeIt)
{
    const long double big = std::ldexp(1.0L, 126);
    // In the first system, equation 1 becomes 1, 1, 1 and equation 2 then needs -2^126 − 2^126 =
    // -2^127, too large to store. In the second, both pivots are 1 and the overflow waits for back
    // substitution, where X1 is 2^126 + 2^126.
    const std::vector<std::vector<long double>> systems[] = {
        {{big, big, big}, {big, -big, 5}},
        {{1, -1, big}, {0, 1, big}},
    };
    const char* const words[] = {
        "Решение прервано: на шаге 1 значение вышло за пределы шестибайтового формата.",
        "Решение прервано: при обратной подстановке значение вышло за пределы шестибайтового формата.",
    };
    for (int c = 0; c < 2; ++c) {
        const int n = static_cast<int>(systems[c].size());
        TMatrix a{};
        TVector b{}, x{}, r{};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                StoreFloat48(systems[c][i - 1][j - 1], a[i][j]);
            StoreFloat48(systems[c][i - 1][n], b[i]);
        }
        std::string verdict;
        EliminationTrace trace;
        EXPECT_THROW(SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, trace), EOverflow);
        EXPECT_FALSE(trace.Finished());
        // A step cut short by the error must not be in the list: each one found there has all its
        // cells.
        for (const EliminationStep& step : trace.Steps)
            EXPECT_EQ(step.Cells.size(), static_cast<std::size_t>(n * (n + 1)));
        EXPECT_EQ(InterruptionWords(trace), words[c]);
    }
}

}  // namespace
