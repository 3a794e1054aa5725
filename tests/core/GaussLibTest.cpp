/*
 * Tests the elimination solver down to the stored bit: verdicts, solutions, the matrix left in
 * place, residuals, overflows and the elements it must not touch. A system is given as rows of
 * long double; Solve stores it into the solver's 1-based six-byte arrays, runs it and keeps what
 * it wrote. Elements outside the system start as a sentinel, which makes a stray write visible.
 * Two random tests go further: one compares the results with Reference, a separate elimination
 * that really swaps rows and columns, the other compares solves with and without a trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/Errors.h"
#include "core/GaussLib.h"

namespace {

using Row = std::vector<long double>;  // coefficients, then the right-hand side

// Sends a value through a six-byte store and back, so that expected values lose the same bits as
// the solver's. A value too large for the format throws EOverflow.
long double Rounded(long double value)
{
    Float48 f{};
    StoreFloat48(value, f);
    return LoadFloat48(f);
}

Float48 Stored(long double value)
{
    Float48 f{};
    StoreFloat48(value, f);
    return f;
}

// Compares bytes, not numbers: patterns with a zero exponent byte all read as 0, and a numeric
// comparison would miss the difference.
bool SameBytes(const Float48& a, const Float48& b)
{
    return std::memcmp(a.Bytes, b.Bytes, 6) == 0;
}

// Every element, used or not, starts as this value, so that writes are visible.
const Float48 kSentinel = {{0x85, 0x11, 0x22, 0x33, 0x44, 0x55}};

// Holds one system together with everything the solver writes. Run replaces A and B by the
// transformed system, so a second Run on the same object would not solve the original one.
struct Solve {
    TMatrix A;
    TVector B;
    TVector X;
    TVector R;
    // Still "unset" after a solve of order 0, which gives no verdict.
    std::string Verdict = "unset";

    explicit Solve(const std::vector<Row>& rows)
    {
        // The sentinel goes in first and covers index 0 and all elements past n; filling later
        // would wipe out the system.
        std::fill(std::begin(B.Items), std::end(B.Items), kSentinel);
        X = B;
        R = B;
        // B holds nothing but sentinels at this point and so can serve as a matrix row. The loop
        // below ends that by storing right-hand sides in it.
        std::fill(std::begin(A.Rows), std::end(A.Rows), B);
        const int n = static_cast<int>(rows.size());
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                StoreFloat48(rows[i - 1][j - 1], A[i][j]);
            StoreFloat48(rows[i - 1][n], B[i]);
        }
    }

    void Run(int n) { SolveGauss(A, B, X, R, static_cast<std::uint8_t>(n), Verdict); }
    void Run(int n, EliminationTrace& trace) { SolveGauss(A, B, X, R, static_cast<std::uint8_t>(n), Verdict, trace); }

    // Compares whole arrays, unused elements included, so it also holds after an overflow has left
    // the system half transformed.
    bool SameAs(const Solve& other) const
    {
        return Verdict == other.Verdict && std::memcmp(&A, &other.A, sizeof A) == 0 &&
               std::memcmp(&B, &other.B, sizeof B) == 0 && std::memcmp(&X, &other.X, sizeof X) == 0 &&
               std::memcmp(&R, &other.R, sizeof R) == 0;
    }
};

// Both ends are included. An empty range, such as n + 1 to MaxOrder at the full order, gives true.
bool Untouched(const TVector& v, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (!SameBytes(v[i], kSentinel))
            return false;
    return true;
}

struct OutcomeCase {
    const char* name;
    std::vector<Row> rows;
    const char* verdict;
    Row x;  // empty: the solution is not looked at
};

TEST(SolveGauss, VerdictsAndSolutions)
{
    const OutcomeCase cases[] = {
        {"single equation", {{4, 2}}, VerdictOk, {0.5L}},
        {"zero coefficient, zero right-hand side", {{0, 0}}, VerdictManySolutions, {}},
        {"zero coefficient, non-zero right-hand side", {{0, 3}}, VerdictNoSolution, {}},
        {"dependent pair", {{1, 2, 3}, {2, 4, 6}}, VerdictManySolutions, {}},
        {"inconsistent pair", {{1, 2, 3}, {2, 4, 7}}, VerdictNoSolution, {}},
        // Row 2 is left as 0 = 0 at the failing step, but row 1 as 0 = 1.
        {"contradiction below the failing position",
         {{1, 2, 4, 2}, {2, 4, 8, 2}, {4, 8, 16, 4}},
         VerdictNoSolution,
         {}},
        {"only the last right-hand side non-zero",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 5}},
         VerdictNoSolution,
         {}},
        {"all zero", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, VerdictManySolutions, {}},
        {"permuted diagonal", {{0, 0, 2, 6}, {-4, 0, 0, 2}, {0, 8, 0, -1}}, VerdictOk,
         {-0.5L, -0.125L, 3}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.rows.size());
        Solve s(c.rows);
        s.Run(n);
        EXPECT_EQ(s.Verdict, c.verdict);
        // Without a single solution, X and R must keep the sentinel everywhere, element 0
        // included.
        if (s.Verdict != VerdictOk) {
            EXPECT_TRUE(Untouched(s.X, 0, MaxOrder));
            EXPECT_TRUE(Untouched(s.R, 0, MaxOrder));
            continue;
        }
        for (int j = 1; j <= n; ++j)
            EXPECT_EQ(LoadFloat48(s.X[j]), c.x[j - 1]) << "unknown " << j;
        // The solutions in the table are short binary fractions, so nothing is rounded and the
        // residuals must be exactly 0.
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(LoadFloat48(s.R[i]), 0.0L) << "equation " << i;
    }
}

struct FinalStateCase {
    const char* name;
    std::vector<Row> rows;
    std::vector<Row> a;  // the coefficients left in place, natural order
    Row b;
};

// The matrix left behind shows which element was taken as each pivot.
TEST(SolveGauss, LeavesTheNormalisedMatrixInPlace)
{
    // The expected values repeat the solver's roundings one by one; an unrounded 1/3 would not
    // equal the stored one.
    const long double third = Rounded(1.0L / 3.0L);
    const long double minusFifth = Rounded(1.0L / -5.0L);
    // The tie case traced: row 1 divided by 3 is 1/3, 1, 1. Taking it once from row 2 leaves 3 −
    // 1/3, 0 and 2, and dividing by 3 − 1/3 gives 1, 0 and 2 / (3 − 1/3). With the other 3 as
    // pivot, the 1/3 would stand in row 2.
    const FinalStateCase cases[] = {
        {"single equation", {{4, 2}}, {{1}}, {0.5L}},
        // The 3 at row 1, column 2 comes first in scan order; the equal 3 at
        // row 2, column 1 must not replace it.
        {"tie keeps the first", {{1, 3, 3}, {3, 1, 3}}, {{third, 1}, {1, 0}},
         {1, Rounded(2 / Rounded(3 - third))}},
        {"negative pivot keeps its sign", {{1, -5, 5}, {2, 3, 4}}, {{minusFifth, 1}, {1, 0}},
         {-1, Rounded(7 / Rounded(2 - minusFifth * 3))}},
    };
    for (const FinalStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.rows.size());
        Solve s(c.rows);
        s.Run(n);
        ASSERT_EQ(s.Verdict, VerdictOk);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(LoadFloat48(s.A[i][j]), c.a[i - 1][j - 1]) << i << "," << j;
            EXPECT_EQ(LoadFloat48(s.B[i]), c.b[i - 1]) << i;
        }
    }
}

TEST(SolveGauss, ResidualsComeFromTheSystemAsPassed)
{
    // x = 0.6 is stored slightly high, so 5x overshoots 3 and the residual is
    // negative; the transformed system (1 | x) would give zero.
    Solve s({{5, 3}});
    s.Run(1);
    ASSERT_EQ(s.Verdict, VerdictOk);
    EXPECT_LT(LoadFloat48(s.R[1]), 0.0L);
    // The sum 5x is rounded by its own store before it is taken from 3, so the expectation rounds
    // it first as well.
    EXPECT_EQ(LoadFloat48(s.R[1]), 3 - Rounded(5 * LoadFloat48(s.X[1])));
}

struct OverflowCase {
    const char* name;
    std::vector<Row> rows;
    Row x;  // what X holds when the error leaves; empty: untouched
    Row r;  // the residuals written before it; the rest stay untouched
};

TEST(SolveGauss, OverflowAtAStoreRaises)
{
    const long double big = std::ldexp(1.0L, 126);
    // In the residual cases the solution fits: X1 is 2^126 − 2^126 + 2^126 = 2^126. The sum X1 +
    // X2 − X3 would end at 2^126 too, but each partial sum is stored, and the second one is 2^127.
    const OverflowCase cases[] = {
        {"normalising the right-hand side", {{std::ldexp(1.0L, -100), std::ldexp(1.0L, 100)}}, {}, {}},
        {"eliminating", {{big, big, big}, {big, -big, 5}}, {}, {}},
        // X[1] holds its first value, copied from B, when the subtraction overflows.
        {"substituting", {{1, -1, big}, {0, 1, big}}, {big, big}, {}},
        // Equation 1's running sum reaches 2^127 before its last term.
        {"summing a residual", {{1, 1, -1, big}, {0, 1, 0, big}, {0, 0, 1, big}}, {big, big, big}, {}},
        // The same in equation 2: equation 1's residual is already written.
        {"summing a later residual",
         {{0, 1, 0, big}, {1, 1, -1, big}, {0, 0, 1, big}},
         {big, big, big},
         {0}},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.rows.size());
        Solve s(c.rows);
        EXPECT_THROW(s.Run(n), EOverflow);
        // The equation whose sum overflows must not have a residual yet, so the sentinel has to
        // start right after the ones listed in the case.
        const int written = static_cast<int>(c.r.size());
        for (int i = 1; i <= written; ++i)
            EXPECT_EQ(LoadFloat48(s.R[i]), c.r[i - 1]) << "equation " << i;
        EXPECT_TRUE(SameBytes(s.R[0], kSentinel) && Untouched(s.R, written + 1, MaxOrder));
        // No expected solution means that the error came before back substitution, which must then
        // have written nothing.
        if (c.x.empty()) {
            EXPECT_TRUE(Untouched(s.X, 0, MaxOrder));
            continue;
        }
        for (int j = 1; j <= n; ++j)
            EXPECT_EQ(LoadFloat48(s.X[j]), c.x[j - 1]) << "unknown " << j;
    }

    // The order of stores inside one failing step: equation 1 is already 1, 1, 1. In row 2 the
    // first column becomes 2^126 − 2^126 = 0, the second needs -2^127 and throws, and the
    // right-hand side is not reached.
    Solve s({{big, big, big}, {big, -big, 5}});
    EXPECT_THROW(s.Run(2), EOverflow);
    EXPECT_EQ(LoadFloat48(s.A[1][2]), 1.0L);
    EXPECT_EQ(LoadFloat48(s.B[1]), 1.0L);
    EXPECT_EQ(LoadFloat48(s.A[2][1]), 0.0L) << "stored before the failing one";
    EXPECT_EQ(LoadFloat48(s.A[2][2]), -big) << "the failing store leaves it";
    EXPECT_EQ(LoadFloat48(s.B[2]), 5.0L) << "comes after the row";
}

TEST(SolveGauss, LeavesElementsOutsideTheSystemAlone)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-9, 9);
    // An empty system, a single equation, a middle order and the full arrays, where only index 0
    // is left outside the system.
    for (int n : {0, 1, 5, MaxOrder}) {
        SCOPED_TRACE(n);
        std::vector<Row> rows(n, Row(n + 1));
        for (int i = 0; i < n; ++i) {
            for (long double& v : rows[i])
                v = value(random);
            rows[i][i] = 100;  // dominant, so every N gives a solution
        }
        Solve s(rows);
        s.Run(n);
        EXPECT_EQ(s.Verdict, n == 0 ? "unset" : VerdictOk);
        for (int i = 0; i <= MaxOrder; ++i) {
            if (i == 0 || i > n)
                EXPECT_TRUE(Untouched(s.A[i], 0, MaxOrder)) << "row " << i;
            else
                EXPECT_TRUE(SameBytes(s.A[i][0], kSentinel) && Untouched(s.A[i], n + 1, MaxOrder))
                    << "row " << i;
        }
        for (const TVector* v : {&s.B, &s.X, &s.R})
            EXPECT_TRUE(SameBytes((*v)[0], kSentinel) && Untouched(*v, n + 1, MaxOrder));
    }
}

// Raises the overflow, divide-by-zero and invalid flags on purpose. A solver that took leftover
// flags for its own would throw on the small system that follows.
TEST(SolveGauss, IgnoresFaultFlagsRaisedBeforeIt)
{
    // volatile keeps the arithmetic at run time; if it were folded during compilation, no flag
    // would be raised.
    volatile long double huge = LDBL_MAX;
    volatile long double zero = 0.0L;
    volatile long double sink = huge * huge;
    sink = 1.0L / zero;
    sink = zero / zero;
    (void)sink;

    Solve s({{2, 1, 3}, {1, 3, 4}});
    EXPECT_NO_THROW(s.Run(2));
    EXPECT_EQ(s.Verdict, VerdictOk);
}

// A second elimination written the textbook way: rows and columns of a widened
// copy are physically exchanged, and every store is an explicit rounding.
struct Reference {
    std::string Verdict;
    std::vector<Row> A;  // natural order, as SolveGauss leaves it in place
    Row B, X, R;

    explicit Reference(const std::vector<Row>& system)
    {
        const int n = static_cast<int>(system.size());
        std::vector<Row> w(n, Row(n));
        Row rhs(n);
        // rowOf[i] is the original equation now at position i, colOf[j] the original unknown in
        // column j. Both start as the identity and are swapped together with the data.
        std::vector<int> rowOf(n), colOf(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                w[i][j] = system[i][j];
            rhs[i] = system[i][n];
            rowOf[i] = colOf[i] = i;
        }
        Verdict = VerdictOk;
        for (int k = 0; k < n && Verdict == VerdictOk; ++k) {
            // The scan goes row by row and replaces the candidate only by a strictly larger
            // element, so the first of equal ones wins. The solver has to follow the same rule for
            // the bits to match.
            int r = k, c = k;
            for (int i = k; i < n; ++i)
                for (int j = k; j < n; ++j)
                    if (std::fabs(w[i][j]) > std::fabs(w[r][c]))
                        r = i, c = j;
            std::swap(w[k], w[r]);
            std::swap(rhs[k], rhs[r]);
            std::swap(rowOf[k], rowOf[r]);
            for (Row& row : w)
                std::swap(row[k], row[c]);
            std::swap(colOf[k], colOf[c]);

            // Copied, because the first store of the loop below turns w[k][k] into 1 while the
            // other columns and the right-hand side still need the old value.
            const long double p = w[k][k];
            // The largest remaining element is 0, so all of them are. A remaining equation then
            // reads 0 = rhs, which is a contradiction if any such right-hand side is not 0 and
            // otherwise leaves an unknown free.
            if (p == 0) {
                const bool contradiction =
                    std::any_of(rhs.begin() + k, rhs.end(), [](long double v) { return v != 0; });
                Verdict = contradiction ? VerdictNoSolution : VerdictManySolutions;
                break;
            }
            for (int j = k; j < n; ++j)
                w[k][j] = Rounded(w[k][j] / p);
            rhs[k] = Rounded(rhs[k] / p);
            for (int i = k + 1; i < n; ++i) {
                // Copied for the same reason: the first pass sets w[i][k] to f − 1·f = 0. Product
                // and difference are worked out in long double, and only the result is rounded to
                // six bytes.
                const long double f = w[i][k];
                for (int j = k; j < n; ++j)
                    w[i][j] = Rounded(w[i][j] - w[k][j] * f);
                rhs[i] = Rounded(rhs[i] - rhs[k] * f);
            }
        }

        // Undoes the exchanges: if the first pivot came from the third equation, rowOf[0] is 2 and
        // working row 0 returns to index 2. This comes before the verdict is looked at, because a
        // singular system leaves a matrix to compare too.
        A.assign(n, Row(n));
        B.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                A[rowOf[i]][colOf[j]] = w[i][j];
            B[rowOf[i]] = rhs[i];
        }
        if (Verdict != VerdictOk)
            return;

        Row y(n);
        // Each subtraction is rounded separately and j runs upwards; another order of the same
        // terms could change the last bit.
        for (int i = n - 1; i >= 0; --i) {
            y[i] = rhs[i];
            for (int j = i + 1; j < n; ++j)
                y[i] = Rounded(y[i] - w[i][j] * y[j]);
        }
        X.assign(n, 0);
        for (int i = 0; i < n; ++i)
            X[colOf[i]] = y[i];
        // Residuals are taken from the system as given, not from w, and the running sum is rounded
        // after each term, in the order of the unknowns.
        R.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            long double sum = 0;
            for (int j = 0; j < n; ++j)
                sum = Rounded(sum + system[i][j] * X[j]);
            R[i] = Rounded(system[i][n] - sum);
        }
    }
};

// Small integers give ties, zeros and singular systems; scaled reals give
// rounding at nearly every store; copied rows give dependent equations.
std::vector<Row> RandomSystem(std::mt19937& random)
{
    std::uniform_int_distribution<int> kindOf(0, 2);
    std::uniform_int_distribution<int> orderOf(1, 12);
    std::uniform_int_distribution<int> small(-2, 2);
    std::uniform_real_distribution<long double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 30);

    const int kind = kindOf(random);
    // One draw in twenty takes the full order, the others 1 to 12.
    const int n = random() % 20 == 0 ? MaxOrder : orderOf(random);
    std::vector<Row> rows(n, Row(n + 1));
    // Reals are rounded here, so that storing them in Solve changes nothing and Reference, which
    // reads the rows directly, starts from the same numbers.
    for (Row& row : rows)
        for (long double& v : row)
            v = kind == 1 ? Rounded(std::ldexp(mantissa(random), exponent(random)))
                          : static_cast<long double>(small(random));
    // Only the coefficients are copied; the right-hand side stays as drawn, so the two equations
    // may agree or contradict each other. from and to can be the same row, which is then just
    // scaled, and a scale of 0 clears its coefficients.
    if (kind == 2 && n > 1) {
        std::uniform_int_distribution<int> rowOf(0, n - 1);
        const int from = rowOf(random);
        const int to = rowOf(random);
        const long double scale = small(random);
        for (int j = 0; j < n; ++j)
            rows[to][j] = rows[from][j] * scale;
    }
    return rows;
}

TEST(SolveGauss, MatchesAnIndependentEliminationBitForBit)
{
    std::mt19937 random(20240601);
    // Counts the outcomes in the order solved, no solution, many solutions.
    int seen[3] = {};
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<Row> rows = RandomSystem(random);
        const int n = static_cast<int>(rows.size());
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ", N = " << n);

        const Reference expected(rows);
        Solve s(rows);
        s.Run(n);
        ASSERT_EQ(s.Verdict, expected.Verdict);
        seen[s.Verdict == VerdictOk ? 0 : s.Verdict == VerdictNoSolution ? 1 : 2]++;

        // Compared for singular systems as well: the steps done before the pivot ran out must have
        // left the same bits.
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                ASSERT_TRUE(SameBytes(s.A[i][j], Stored(expected.A[i - 1][j - 1]))) << i << "," << j;
            ASSERT_TRUE(SameBytes(s.B[i], Stored(expected.B[i - 1]))) << i;
        }
        if (s.Verdict != VerdictOk) {
            ASSERT_TRUE(Untouched(s.X, 0, MaxOrder) && Untouched(s.R, 0, MaxOrder));
            continue;
        }
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(SameBytes(s.X[i], Stored(expected.X[i - 1]))) << "unknown " << i;
            ASSERT_TRUE(SameBytes(s.R[i], Stored(expected.R[i - 1]))) << "equation " << i;
        }
    }
    // The generator is meant to reach every outcome; if it stops doing so the
    // comparison above proves much less.
    EXPECT_GT(seen[0], 100);
    EXPECT_GT(seen[1], 100);
    EXPECT_GT(seen[2], 100);
}

// A solve that records its steps stores the same bits and reaches the same verdict as one that
// does not, also where an overflow ends it; the last step it records is what the solve left in A
// and B, and its unknowns are X. One trace serves every solve, as in the program.
TEST(SolveGauss, RecordingChangesNoStoredBit)
{
    std::mt19937 random(20240601);
    const long double big = std::ldexp(1.0L, 126);
    EliminationTrace trace;
    // Trials 0 and 1 are fixed systems that overflow, one while eliminating and one while
    // substituting. They draw no random numbers, so the 3000 that follow are the systems of the
    // test above, from the same seed.
    for (int trial = 0; trial < 3002; ++trial) {
        const std::vector<Row> rows = trial == 0   ? std::vector<Row>{{big, big, big}, {big, -big, 5}}
                                      : trial == 1 ? std::vector<Row>{{1, -1, big}, {0, 1, big}}
                                                   : RandomSystem(random);
        const int n = static_cast<int>(rows.size());
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ", N = " << n);
        Solve plain(rows);
        Solve recorded(rows);
        bool overflowed = false;
        try {
            plain.Run(n);
        } catch (const EOverflow&) {
            overflowed = true;
        }
        // The plain solve sets the expectation: where it overflowed, the recorded one must too.
        if (overflowed)
            ASSERT_THROW(recorded.Run(n, trace), EOverflow);
        else
            recorded.Run(n, trace);
        // Checked after an overflow as well, so both solves must have stopped at the same store.
        ASSERT_TRUE(recorded.SameAs(plain));
        ASSERT_EQ(trace.Finished(), !overflowed);
        if (overflowed)
            continue;
        ASSERT_EQ(trace.Verdict, plain.Verdict);

        // There is a last step to take: the order is at least 1 here, and a step without a pivot
        // is recorded too.
        const std::vector<Float48>& last = trace.Steps.back().Cells;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                ASSERT_TRUE(SameBytes(last[EliminationTrace::Index(n, i, j)], plain.A[i][j])) << i << "," << j;
            ASSERT_TRUE(SameBytes(last[EliminationTrace::Index(n, i, n + 1)], plain.B[i])) << i;
        }
        ASSERT_EQ(trace.Unknowns.size(), plain.Verdict == VerdictOk ? static_cast<std::size_t>(n) : 0u);
        // Unknowns counts from 0 and X from 1. After the other verdicts the list is empty and the
        // loop does nothing.
        for (std::size_t j = 0; j < trace.Unknowns.size(); ++j)
            ASSERT_TRUE(SameBytes(trace.Unknowns[j], plain.X[static_cast<int>(j) + 1])) << "unknown " << j + 1;
    }
}

}  // namespace
