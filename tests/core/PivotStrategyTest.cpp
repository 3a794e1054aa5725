/*
 * Runs SolveGauss on small systems under each pivot strategy and compares the first pivot's
 * position in the trace, or the verdict when a pivot is zero. The systems are typed as rows of
 * coefficients followed by the right-hand side, then copied into the solver's 1-based six-byte
 * arrays before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/PivotStrategy.h"

namespace {

struct FirstPivotCase {
    const char* name;
    std::vector<std::vector<long double>> rows;  // coefficients, then the right-hand side
    PivotStrategy strategy;
    int row;  // the first pivot's equation and unknown, as typed
    int col;
};

// Ties keep the element held; the rook's walk stops where its element leads both its row and its
// column, which need not be the largest of all.
TEST(PivotStrategy, FirstPivotOfEachRule)
{
    // In tie the two 3s are equal, and the complete search meets (1,2) before (2,1). In walk the
    // rook takes the 3 of column 1, then the 4 that leads row 2; that 4 also leads column 3, so it
    // stops at (2,3) and never sees the 9.
    const std::vector<std::vector<long double>> tie{{1, 3, 1}, {3, 1, 1}};
    const std::vector<std::vector<long double>> walk{{1, 9, 0, 1}, {3, 0, 4, 1}, {0, 0, 1, 1}};
    const std::vector<FirstPivotCase> cases{
        {"complete keeps the first of a tie", tie, PivotStrategy::Complete, 1, 2},
        {"column", tie, PivotStrategy::Column, 2, 1},
        {"rook on a tie", tie, PivotStrategy::Rook, 2, 1},
        {"none", tie, PivotStrategy::None, 1, 1},
        {"rook walks column, row, column", walk, PivotStrategy::Rook, 2, 3},
        {"column stays in its column", walk, PivotStrategy::Column, 2, 1},
        {"complete takes the largest", walk, PivotStrategy::Complete, 1, 2},
    };
    for (const FirstPivotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.rows.size());
        TMatrix a{};
        TVector b{}, x{}, r{};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                StoreFloat48(c.rows[i - 1][j - 1], a[i][j]);
            // The element after the n coefficients is the right-hand side, so a row must hold n +
            // 1 numbers.
            StoreFloat48(c.rows[i - 1][n], b[i]);
        }
        std::string verdict;
        EliminationTrace trace;
        SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict, trace, c.strategy);
        // Steps[0] is read next, so an empty trace has to end the test here.
        ASSERT_FALSE(trace.Steps.empty());
        EXPECT_EQ(trace.Steps[0].Row, c.row);
        EXPECT_EQ(trace.Steps[0].Col, c.col);
        // Pivoting by column exchanges rows only.
        if (c.strategy == PivotStrategy::Column) {
            // The column order has to stay 1, 2, ..., n at each step, not just at the first.
            for (const EliminationStep& step : trace.Steps)
                for (int j = 0; j < n; ++j)
                    EXPECT_EQ(step.ColOrder[static_cast<std::size_t>(j)], j + 1);
        }
    }
}

TEST(PivotStrategy, AZeroPivotStopsAllButCompletePivoting)
{
    struct Case {
        std::vector<std::vector<long double>> rows;
        PivotStrategy strategy;
        std::string verdict;
    };
    // The first matrix has 0 in the corner: without pivoting that stops step 1, while complete
    // pivoting finds a 1 elsewhere. The second has two equal rows with different right-hand sides,
    // so one elimination leaves 0 = 1. Column and rook pivoting then report a zero pivot at step
    // 2, and complete pivoting reports that there is no solution.
    const std::vector<Case> cases{
        {{{0, 1, 1}, {1, 0, 1}}, PivotStrategy::None, "ведущий 0 на шаге 1"},
        {{{0, 1, 1}, {1, 0, 1}}, PivotStrategy::Complete, VerdictOk},
        {{{1, 1, 1}, {1, 1, 2}}, PivotStrategy::Column, "ведущий 0 на шаге 2"},
        {{{1, 1, 1}, {1, 1, 2}}, PivotStrategy::Rook, "ведущий 0 на шаге 2"},
        {{{1, 1, 1}, {1, 1, 2}}, PivotStrategy::Complete, VerdictNoSolution},
    };
    for (const Case& c : cases) {
        TMatrix a{};
        TVector b{}, x{}, r{};
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 2; ++j)
                StoreFloat48(c.rows[i - 1][j - 1], a[i][j]);
            StoreFloat48(c.rows[i - 1][2], b[i]);
        }
        std::string verdict;
        EliminationTrace trace;
        SolveGauss(a, b, x, r, 2, verdict, trace, c.strategy);
        EXPECT_EQ(verdict, c.verdict) << PivotStrategyName(c.strategy);
    }
}

}  // namespace
