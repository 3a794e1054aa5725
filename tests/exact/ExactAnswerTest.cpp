#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Float48.h"
#include "exact/ExactAnswer.h"
#include "core/DecimalMarkScope.h"

namespace {

TVector Solution(std::initializer_list<long double> values)
{
    TVector x{};
    int i = 1;
    for (const long double v : values)
        StoreFloat48(v, x[i++]);
    return x;
}

TEST(ExplainSolveTest, GivesEveryTextOfOneSolve)
{
    const DecimalMarkScope mark('.');
    // x + y = 3, x - y = 1: exactly x = 2, y = 1.
    const std::vector<std::string> cells{"1", "1", "3", "1", "-1", "1"};
    const TVector shown = Solution({2.0L, 1.0L});
    const TVector first = Solution({2.0L, 1.5L});

    const exact::ExactAnswer refined = exact::ExplainSolve(2, cells, &shown, &first);
    EXPECT_EQ(refined.verdict, "Точная арифметика: ранг матрицы 2 из 2. Система имеет единственное решение.");
    EXPECT_EQ(refined.values, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(refined.solutions[1], "Точное решение: 1\nОшибка: 0 (0.0 ед. последнего разряда), верных значащих цифр: 15");
    EXPECT_EQ(refined.residuals[1], "Точная невязка B − A·X: 0");
    // 0.5 at 1.5 is 2^38 units of 2^-39.
    EXPECT_EQ(refined.errorBefore, "Наибольшая ошибка решения: 274877906944.0 ед. последнего разряда");
    EXPECT_EQ(refined.errorAfter, "Наибольшая ошибка решения: 0.0 ед. последнего разряда");

    EXPECT_EQ(refined.exactResiduals, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(refined.largestBefore, "274877906944.0 ед. последнего разряда");
    EXPECT_EQ(refined.largestAfter, "0.0 ед. последнего разряда");

    const exact::ExactAnswer verdictOnly = exact::ExplainSolve(2, cells, nullptr, nullptr);
    EXPECT_EQ(verdictOnly.verdict, refined.verdict);
    EXPECT_TRUE(verdictOnly.solutions.empty() && verdictOnly.residuals.empty() && verdictOnly.values.empty());
    EXPECT_TRUE(verdictOnly.errorBefore.empty() && verdictOnly.errorAfter.empty());
}

// The report lays the exact answer out in columns; its parts are those of the tooltip.
TEST(ExplainSolveTest, GivesTheFiguresInParts)
{
    const DecimalMarkScope mark(',');
    const TVector third = Solution({1.0L / 3.0L});
    const TVector zero = Solution({0.0L});
    const exact::ExactAnswer answer = exact::ExplainSolve(1, {"3", "1"}, &third, nullptr);
    ASSERT_EQ(answer.figures.size(), 1u);
    const exact::SolutionFigures& x = answer.figures[0];
    EXPECT_EQ(x.value, "0,333333333333333333333333333333");
    EXPECT_TRUE(x.cut);
    EXPECT_EQ(x.fraction, "1/3");
    EXPECT_EQ(x.error, "1,52E-13");
    EXPECT_EQ(x.units, "0,3");
    EXPECT_EQ(x.rightDigits, 12);
    EXPECT_EQ(answer.solutions[0], "Точное решение: " + x.shown + " = 1/3\nОшибка: 1,52E-13 (0,3 ед. "
                                   "последнего разряда), верных значащих цифр: 12");
    EXPECT_EQ(answer.values[0], x.value);

    // An exact 0 has no last place to count in, nor right digits.
    const TVector tiny = Solution({1e-20L});
    const exact::SolutionFigures atZero = exact::ExplainSolve(1, {"3", "0"}, &tiny, nullptr).figures[0];
    EXPECT_EQ(atZero.error, "1E-20");
    EXPECT_TRUE(atZero.units.empty());
    EXPECT_EQ(atZero.rightDigits, 0);

    // Without a unique solution there is nothing to lay out.
    const exact::ExactAnswer many = exact::ExplainSolve(1, {"0", "0"}, &zero, nullptr);
    EXPECT_TRUE(many.figures[0].value.empty() && many.figures[0].error.empty());
}

// The error in units of the last place is measured at the exact value, whichever side of a power
// of two the stored one lies, and however far off it is; an exact 0 has its error alone.
TEST(ExplainSolveTest, MeasuresErrorsInUnitsAtTheExactValue)
{
    const DecimalMarkScope mark('.');
    const struct {
        const char* name;
        std::vector<std::string> cells;
        long double shown;
        std::string lines;
    } cases[] = {
        {"just below 1, where the stored unit is half the exact one", {"1", "1"}, 1.0L - 227 * 0x1p-39L,
         "Точное решение: 1\nОшибка: 4.13E-10 (227.0 ед. последнего разряда), верных значащих цифр: 9"},
        {"just above 1", {"1", "1"}, 1.0L + 227 * 0x1p-39L,
         "Точное решение: 1\nОшибка: 4.13E-10 (227.0 ед. последнего разряда), верных значащих цифр: 9"},
        {"nothing right, near 0", {"1", "1"}, 0x1p-60L,
         "Точное решение: 1\nОшибка: 1 (549755813888.0 ед. последнего разряда), верных значащих цифр: 0"},
        {"exactly 0", {"1", "0"}, 1e-20L, "Точное решение: 0\nОшибка: 1E-20"},
    };
    for (const auto& c : cases) {
        const TVector shown = Solution({c.shown});
        EXPECT_EQ(exact::ExplainSolve(1, c.cells, &shown, nullptr).solutions[0], c.lines) << c.name;
    }

    // Refined: the largest error over the unknowns that are not 0, and apart from it that of those
    // that are.
    const std::vector<std::string> cells{"1", "0", "1", "0", "1", "0"};
    const TVector before = Solution({1.0L - 227 * 0x1p-39L, 1e-20L});
    const TVector after = Solution({1.0L, 0.0L});
    const exact::ExactAnswer refined = exact::ExplainSolve(2, cells, &after, &before);
    EXPECT_EQ(refined.errorBefore,
              "Наибольшая ошибка решения: 227.0 ед. последнего разряда, у неизвестных, равных точно 0: 1E-20");
    EXPECT_EQ(refined.errorAfter, "Наибольшая ошибка решения: 0.0 ед. последнего разряда");
}

// The exact solve is declined only where it would keep a person waiting: by the size of the
// system it has to solve, not by one long cell; the label names the longest cells.
TEST(ExplainSolveTest, DeclinesOnlySystemsTooLongForAClick)
{
    const DecimalMarkScope mark('.');
    const auto diagonal = [](int n, const std::string& cell) {
        std::vector<std::string> cells;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= n; ++j)
                cells.push_back(i == j ? cell : "1." + std::to_string(100 + i * 21 + j));
        return cells;
    };
    const std::string manyDigits = "0." + std::string(150000, '3');
    const struct {
        const char* name;
        int n;
        std::vector<std::string> cells;
        // The label's first line.
        std::string verdict;
    } cases[] = {
        {"a cell stored as 0", 1, {"1E-155", "1"},
         "Точная арифметика: ранг матрицы 1 из 1. Система имеет единственное решение."},
        {"the smallest number the parse reads", 1, {"1E-4999", "1"},
         "Точная арифметика: ранг матрицы 1 из 1. Система имеет единственное решение."},
        {"twenty equations with a cell of 300 digits below the point each", 20, diagonal(20, "1E-300"),
         "Точная арифметика: ранг матрицы 20 из 20. Система имеет единственное решение."},
        {"twenty equations with a cell of 600 digits below the point each", 20, diagonal(20, "1E-600"),
         "Точная арифметика: точное решение не ищется: числа в ячейках K1 ур-я 1, K2 ур-я 2, K3 ур-я 3 и "
         "других (всего 20) слишком длинные, с ними оно заняло бы больше десятой доли секунды."},
        {"one cell of very many digits", 2, {"1", "0", "1", "0", manyDigits, "1"},
         "Точная арифметика: точное решение не ищется: число в ячейке K2 ур-я 2 слишком длинное, с ним оно "
         "заняло бы больше десятой доли секунды."},
    };
    for (const auto& c : cases) {
        TVector shown{};
        for (int i = 1; i <= c.n; ++i)
            StoreFloat48(1.0L, shown[i]);
        const exact::ExactAnswer answer = exact::ExplainSolve(c.n, c.cells, &shown, nullptr);
        EXPECT_EQ(answer.verdict.substr(0, answer.verdict.find('\n')), c.verdict) << c.name;
        EXPECT_EQ(answer.values.size(), c.verdict.find("ранг") != std::string::npos ? c.n : 0u) << c.name;
    }
}

// Beside the verdict, the label names the unknowns that the six-byte format cannot hold and the
// cells that do not keep their number; these show also when the exact solve is declined.
TEST(ExplainSolveTest, NamesWhatSixBytesCannotHold)
{
    const DecimalMarkScope mark(',');
    std::vector<std::string> cells{"1E-30", "0", "1E30", "0", "  1E-155 ", "1E39"};
    EXPECT_EQ(exact::ExplainSolve(2, cells, nullptr, nullptr).verdict,
              "Точная арифметика: ранг матрицы 2 из 2. Система имеет единственное решение.\n"
              "X1 = 1E60 не помещается в шестибайтовый формат\n"
              "X2 = 1E194 не помещается в шестибайтовый формат\n"
              "K2 ур-я 2: 1E-155 хранится как 0\n"
              "B ур-я 2: 1E39 не помещается в шестибайтовый формат");
    EXPECT_EQ(exact::ExplainReading(2, cells),
              "K2 ур-я 2: 1E-155 хранится как 0\nB ур-я 2: 1E39 не помещается в шестибайтовый формат");

    cells = std::vector<std::string>(7 * 8, "1E-4000");
    const std::string verdict = exact::ExplainSolve(7, cells, nullptr, nullptr).verdict;
    EXPECT_EQ(verdict.substr(verdict.find('\n')),
              "\nK1 ур-я 1: 1E-4000 хранится как 0\nK2 ур-я 1: 1E-4000 хранится как 0\n"
              "K3 ур-я 1: 1E-4000 хранится как 0\nK4 ур-я 1: 1E-4000 хранится как 0\n"
              "K5 ур-я 1: 1E-4000 хранится как 0\nВсего таких ячеек: 56");
}

}  // namespace
