#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Float48.h"
#include "exact/ExactAnswer.h"
#include "tests/core/DecimalMarkScope.h"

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

    const exact::ExactAnswer verdictOnly = exact::ExplainSolve(2, cells, nullptr, nullptr);
    EXPECT_EQ(verdictOnly.verdict, refined.verdict);
    EXPECT_TRUE(verdictOnly.solutions.empty() && verdictOnly.residuals.empty() && verdictOnly.values.empty());
    EXPECT_TRUE(verdictOnly.errorBefore.empty() && verdictOnly.errorAfter.empty());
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

// A number of more than 512 bits above or below the fraction bar is not solved exactly, so that
// a click stays quick; the label says why the exact lines are missing.
TEST(ExplainSolveTest, DeclinesNumbersTooLongForAClick)
{
    const TVector shown = Solution({1.0L});
    for (const std::string& cell : {std::string("1E-155"), "1" + std::string(155, '0'), std::string("0.") + std::string(160, '3')}) {
        const exact::ExactAnswer answer = exact::ExplainSolve(1, {cell, "1"}, &shown, nullptr);
        EXPECT_EQ(answer.verdict, "Точная арифметика: в системе есть слишком длинные числа, точное решение не ищется.") << cell;
        EXPECT_TRUE(answer.solutions.empty() && answer.values.empty() && answer.residuals.empty());
    }
    const exact::ExactAnswer answer = exact::ExplainSolve(1, {"1E-154", "1"}, &shown, nullptr);
    EXPECT_EQ(answer.values.size(), 1u);
}

}  // namespace
