/*
 * Tests the residual, mean, statistics and refinement routines on six-byte vectors. Random systems
 * with a known integer solution go through SolveGauss, then through StoreResiduals and RefinePass,
 * and InaccurateRows judges the residuals they leave. Smaller hand-made cases fix the rounding of
 * sums and what the targets hold after an overflow or a failed solve.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "WideReference.h"
#include "core/Errors.h"
#include "core/Refinement.h"
#include "core/Residuals.h"

namespace {

Float48 Stored(long double value)
{
    Float48 f;
    StoreFloat48(value, f);
    return f;
}

// Element 0 of the list goes to index 1, as the solver counts from 1; the remaining entries stay
// zero.
TVector Vector(const std::vector<long double>& values)
{
    TVector v{};
    for (std::size_t i = 0; i < values.size(); ++i)
        v[static_cast<int>(i) + 1] = Stored(values[i]);
    return v;
}

// Compares the representation and not the value, so a zero stored with stray bits would count as
// different.
bool SameBytes(const Float48& left, const Float48& right)
{
    return std::memcmp(left.Bytes, right.Bytes, sizeof left.Bytes) == 0;
}

// Rows that differ from the first by at most spread in each coefficient, so a small spread makes
// the system badly conditioned; the solution is integer, so the exact answer is known.
struct IntegerSystem {
    int n = 0;
    TMatrix a{};
    TVector b{};
    std::vector<long long> solution;
};

IntegerSystem MakeSystem(std::uint32_t seed, int n, int spread)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coefficient(-999, 999);
    std::uniform_int_distribution<int> offset(-spread, spread);
    std::uniform_int_distribution<int> unknown(-9, 9);
    IntegerSystem s;
    s.n = n;
    for (int j = 1; j <= n; ++j)
        s.solution.push_back(unknown(random));
    std::vector<int> first(n + 1);
    for (int j = 1; j <= n; ++j)
        first[j] = coefficient(random);
    for (int i = 1; i <= n; ++i) {
        // The right-hand side is summed in integers. With at most 20 unknowns it stays below 20 *
        // 1998 * 9 = 359640, which six bytes hold exactly, so the integer solution solves the
        // stored system without error.
        long long rhs = 0;
        for (int j = 1; j <= n; ++j) {
            // The first row is the base itself; the others add a fresh offset to each coefficient.
            const int value = i == 1 ? first[j] : first[j] + offset(random);
            s.a[i][j] = Stored(value);
            rhs += static_cast<long long>(value) * s.solution[j - 1];
        }
        s.b[i] = Stored(static_cast<long double>(rhs));
    }
    return s;
}

// The solver's X and its own residual, summed in six-byte steps.
void Solve(const IntegerSystem& s, TVector& x, TVector& r)
{
    // The solver gets copies, so the system stays as built for the residual checks that follow.
    TMatrix a = s.a;
    TVector b = s.b;
    std::string verdict;
    SolveGauss(a, b, x, r, static_cast<std::uint8_t>(s.n), verdict);
    ASSERT_EQ(verdict, VerdictOk);
}

int InaccurateRows(const IntegerSystem& s, const TVector& x, const TVector& r)
{
    return InaccurateRows(s.a, s.b, x, r, s.n);
}

// Picked by seed % 3, from unrelated rows down to rows that differ by at most 3 per coefficient.
const int Spreads[] = {999, 20, 3};

// The residual of a solver's X is mostly rounding noise, which is where a row summed in six-byte
// steps goes wrong; the solver's own residual shows that the check would see it.
TEST(StoreResiduals, IsTheExactResidualOfXToExtendedPrecision)
{
    int solverRowsOff = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        // Sizes run from 2 to 20 over the 24 seeds.
        const IntegerSystem s = MakeSystem(seed, 2 + static_cast<int>(seed % 19), Spreads[seed % 3]);
        SCOPED_TRACE(seed);
        TVector x{};
        TVector solverR{};
        Solve(s, x, solverR);
        TVector r{};
        StoreResiduals(s.a, s.b, x, s.n, r);
        EXPECT_EQ(InaccurateRows(s, x, r), 0);
        solverRowsOff += InaccurateRows(s, x, solverR);
    }
    // At least one solver residual has to fail the same check; otherwise a zero count above would
    // say little.
    EXPECT_GT(solverRowsOff, 0);
}

TEST(StoreResiduals, OverflowKeepsTheRowsStoredBefore)
{
    TMatrix a{};
    a[1][1] = Stored(1);
    a[2][1] = Stored(-1);
    // Row 1 gives 2 - 1.7e38, which fits. Row 2 gives 1.7e38 + 1.7e38, above the limit of about
    // 1.7014e38, so it throws after row 1 is stored.
    const TVector b = Vector({2, 1.7e38L});
    const TVector x = Vector({1.7e38L, 0});
    TVector r = Vector({7, 7});
    EXPECT_THROW(StoreResiduals(a, b, x, 2, r), EOverflow);
    // X is loaded back because 1.7e38 was itself rounded when stored.
    EXPECT_TRUE(SameBytes(r[1], Stored(2 - LoadFloat48(x[1]))));
    EXPECT_TRUE(SameBytes(r[2], Stored(7)));
}

struct MeanCase {
    const char* name;
    std::vector<long double> values;
    long double mean;
};

TEST(StoreMean, SumsInSixByteStepsThenDivides)
{
    const MeanCase cases[] = {
        {"one value", {-3.5L}, -3.5L},
        {"opposite values cancel", {0.25L, -0.25L}, 0},
        {"divides by N", {1, 2, 3, 4}, 2.5L},
        // 1e30 + 2^50 is stored as 1e30, so 2^50 is lost before -1e30 comes; a sum kept in
        // extended precision would keep it.
        {"a small term lost between large ones", {1e30L, 0x1p50L, -1e30L}, 0},
    };
    for (const MeanCase& c : cases) {
        // Starting from 99 shows that the target's old content does not enter the sum.
        Float48 mean = Stored(99);
        StoreMean(Vector(c.values), static_cast<int>(c.values.size()), mean);
        EXPECT_TRUE(SameBytes(mean, Stored(c.mean))) << c.name << ": " << LoadFloat48(mean);
    }
}

TEST(StoreMean, OverflowLeavesThePartialSumInTheTarget)
{
    Float48 mean{};
    // The first 1e38 is stored, and adding the second exceeds the range. The target keeps that
    // sum, not yet divided by N.
    EXPECT_THROW(StoreMean(Vector({1e38L, 1e38L}), 2, mean), EOverflow);
    EXPECT_TRUE(SameBytes(mean, Stored(1e38L)));
}

struct StatisticsCase {
    std::vector<long double> r;
    long double largest;
    long double smallest;
    long double mean;
};

TEST(StoreStatistics, LargestSmallestAndSignedMean)
{
    // The lone -3 would expose a maximum that starts from 0. The rising and falling lists put each
    // extreme once at the first and once at the last place. In the third case the signed sum is
    // 10, and 10 / 5 gives 2.
    const StatisticsCase cases[] = {
        {{-3}, -3, -3, -3},
        {{1e-20L, -1e-20L}, 1e-20L, -1e-20L, 0},
        {{-1, 2, 5, -1, 5}, 5, -1, 2},
        {{4, 3, 2, 1}, 4, 1, 2.5L},
        {{1, 2, 3, 4}, 4, 1, 2.5L},
    };
    for (const StatisticsCase& c : cases) {
        const int n = static_cast<int>(c.r.size());
        SCOPED_TRACE(n);
        Float48 largest, smallest, mean;
        StoreStatistics(Vector(c.r), n, largest, smallest, mean);
        EXPECT_TRUE(SameBytes(largest, Stored(c.largest)));
        EXPECT_TRUE(SameBytes(smallest, Stored(c.smallest)));
        EXPECT_TRUE(SameBytes(mean, Stored(c.mean)));
    }
}

// From the solver's X, passes move X to the exact solution, and after every pass R is the
// accurate residual of the X it leaves.
TEST(RefinePass, ReachesTheExactSolutionWithTheAccurateResidualAfterEachPass)
{
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        const IntegerSystem s = MakeSystem(seed, 6 + static_cast<int>(seed % 8), Spreads[seed % 3]);
        SCOPED_TRACE(seed);
        TVector x{};
        TVector r{};
        Solve(s, x, r);
        // Replaces the solver's own residual, so the first pass starts from the same kind of R
        // that later passes receive.
        StoreResiduals(s.a, s.b, x, s.n, r);
        TMatrix aWork{};
        TVector bWork{}, xStep{}, rStep{};
        std::string verdict;
        // All 50 passes are checked, so a pass made after X has converged must not spoil X or R
        // either.
        for (int pass = 1; pass <= 50; ++pass) {
            RefinePass(s.a, s.b, aWork, bWork, xStep, rStep, x, r, static_cast<std::uint8_t>(s.n), verdict);
            ASSERT_EQ(verdict, VerdictOk);
            ASSERT_EQ(InaccurateRows(s, x, r), 0) << "pass " << pass;
        }
        // Six-byte numbers next to a non-zero integer are at least 2^-40, about 9e-13, away from
        // it. The tolerance therefore demands the exact integer and leaves room only where the
        // unknown is 0.
        for (int j = 1; j <= s.n; ++j)
            EXPECT_NEAR(static_cast<double>(LoadFloat48(x[j])), static_cast<double>(s.solution[j - 1]), 1e-15)
                << "unknown " << j;
    }
}

TEST(RefinePass, AFailedSolveLeavesXAndR)
{
    TMatrix a{};
    // Both rows are equal, so the system is singular. B = (2, 2) alone would be consistent; the
    // expected verdict comes from R, whose 0.25 and -0.25 contradict each other as right-hand
    // sides.
    a[1][1] = a[1][2] = a[2][1] = a[2][2] = Stored(1);
    const TVector b = Vector({2, 2});
    TVector x = Vector({1.5L, 0.5L});
    TVector r = Vector({0.25L, -0.25L});
    const TVector xBefore = x;
    const TVector rBefore = r;
    TMatrix aWork{};
    TVector bWork{}, xStep{}, rStep{};
    std::string verdict;
    RefinePass(a, b, aWork, bWork, xStep, rStep, x, r, 2, verdict);
    EXPECT_EQ(verdict, VerdictNoSolution);
    // The comparison covers the whole arrays, including entries beyond the two unknowns in use.
    EXPECT_EQ(std::memcmp(&x, &xBefore, sizeof x), 0);
    EXPECT_EQ(std::memcmp(&r, &rBefore, sizeof r), 0);
}

}  // namespace
