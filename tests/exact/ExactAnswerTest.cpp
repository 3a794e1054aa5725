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

    EXPECT_EQ(refined.exactResiduals, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(refined.unitsBefore, "274877906944.0");
    EXPECT_EQ(refined.unitsAfter, "0.0");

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
    EXPECT_EQ(answer.solutions[0], "Точное решение: " + exact::ShownValue(x) + " = 1/3\nОшибка: 1,52E-13 (0,3 ед. "
                                   "последнего разряда), верных значащих цифр: 12");
    EXPECT_EQ(answer.values[0], x.value);

    // A stored 0 has no last place to count in, nor right digits.
    const exact::SolutionFigures atZero = exact::ExplainSolve(1, {"3", "1"}, &zero, nullptr).figures[0];
    EXPECT_EQ(atZero.error, "0,333");
    EXPECT_TRUE(atZero.units.empty());
    EXPECT_EQ(atZero.rightDigits, 0);

    // Without a unique solution there is nothing to lay out.
    const exact::ExactAnswer many = exact::ExplainSolve(1, {"0", "0"}, &zero, nullptr);
    EXPECT_TRUE(many.figures[0].value.empty() && many.figures[0].error.empty());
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
