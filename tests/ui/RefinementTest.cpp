/*
 * Tests the refinement of a Gauss solution through the windows: a system is typed into the grid, a
 * pass count is set, the button of Form3 is clicked, and the outcome is read both from the
 * controls and from the record Last(). Expected values come from a separate solver call, from
 * arithmetic in the Wide type, or from integer systems built around a known solution. The closing
 * tests cover input that cannot be read, a singular system and an overflow. Form1, Form2 and Form3
 * are shared, so what one press leaves behind is the starting state of the next.
 */
#include "MainFixture.h"

#include <cmath>
#include <random>

#include "ModalWatcher.h"
#include "core/Residuals.h"
#include "tests/core/WideReference.h"

namespace {

struct Solution {
    TVector x{};
    TVector r{};
};

// What the solver alone makes of the system: the X a refinement starts from.
Solution FirstSolve(const TMatrix& a, const TVector& b, int n)
{
    // The solver gets copies, so the caller's a and b stay as read from the grid and can still
    // serve for the residual checks.
    TMatrix aCopy = a;
    TVector bCopy = b;
    Solution s;
    std::string verdict;
    SolveGauss(aCopy, bCopy, s.x, s.r, static_cast<std::uint8_t>(n), verdict);
    EXPECT_EQ(verdict, VerdictOk);
    return s;
}

// Whether a stored difference is after - before rounded once.
bool IsDifference(const Float48& difference, const Float48& after, const Float48& before)
{
    const Wide exact = WideOf(after) - WideOf(before);
    // The allowance is relative, 2^-39 or about 1.8E-12 of the exact difference. When after equals
    // before it shrinks to zero, and the stored difference must then be exactly zero.
    return Magnitude(WideOf(difference) - exact) <= Magnitude(exact) * static_cast<Wide>(std::ldexp(1.0L, -39));
}

class RefinementTest : public WindowsTest {
protected:
    void RunRefinement(int k)
    {
        // The pass count has to be in place before the click, because the click runs the passes
        // with it.
        SetPasses(k);
        Click(Form3->Button1);
    }

    static QStringList Fields()
    {
        // Three edit texts come first, then one entry per chart point, so K = 4 gives seven
        // entries. Tests rely on this order: index 0 is Edit2.
        QStringList texts{Form3->Edit2->text(), Form3->Edit3->text(), Form3->Edit4->text()};
        for (int i = 0; i < Form3->Series1->Count(); ++i)
            texts << QString::number(Form3->Series1->PointAt(i).y(), 'g', 17);
        // With 17 significant digits, two different doubles never give the same text.
        return texts;
    }
};

// Checked against a wider calculation of the residual, not against a second run of the same steps.
TEST_F(RefinementTest, PassesPublishTheAccurateResidualAndItsMeans)
{
    const int n = 4;
    EnterSystem(DecimalSystem());
    TMatrix a{};
    TVector b{};
    ReadBack(n, a, b);
    const Solution first = FirstSolve(a, b, n);
    TVector historyOfFifty{};

    // A smaller K on the last press shows only its own passes; later entries stay.
    for (int k : {1, 50, 3}) {
        SCOPED_TRACE(k);
        RunRefinement(k);

        EXPECT_EQ(Last().refinement.passes, k);
        EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
        EXPECT_TRUE(IsAccurateMean(Last().refinement.before, a, b, first.x, n));
        EXPECT_EQ(InaccurateRows(a, b, Last().X, Last().R, n), 0);
        EXPECT_TRUE(IsAccurateMean(Last().refinement.after, a, b, Last().X, n));
        EXPECT_TRUE(SameBytes(Last().refinement.after, Last().AvgError)) << "two means of one R";
        // The last history entry is the change over all k passes, after minus before, not the
        // change made by the last pass.
        EXPECT_TRUE(IsDifference(Last().refinement.history[k], Last().refinement.after, Last().refinement.before));
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(SameBytes(Last().B[i], b[i])) << "B changed in row " << i;
            for (int j = 1; j <= n; ++j)
                EXPECT_TRUE(SameBytes(Last().A[i][j], a[i][j])) << "A changed at " << i << "," << j;
            EXPECT_EQ(Form1->StringGrid1->Cell(i - 1, 1), Text(Last().X[i]));
            EXPECT_EQ(Form2->StringGrid1->Cell(i - 1, 1), Text(Last().R[i]));
        }
        // Stops here on a wrong count, since the loop below reads points 0 to k - 1. Point d - 1
        // belongs to pass d.
        ASSERT_EQ(Form3->Series1->Count(), k);
        for (int d = 1; d <= k; ++d)
            EXPECT_EQ(Form3->Series1->PointAt(d - 1),
                      QPointF(d, static_cast<double>(LoadFloat48(Last().refinement.history[d]))));
        EXPECT_EQ(Form3->Edit2->text(), Text(Last().refinement.before));
        EXPECT_EQ(Form3->Edit3->text(), Text(Last().refinement.after));
        EXPECT_EQ(Form3->Edit4->text(), Text(Last().refinement.history[k]));
        EXPECT_EQ(Form1->Edit2->text(), Text(Last().refinement.after));
        if (k == 50)
            historyOfFifty = Last().refinement.history;
    }
    // The press with K = 3 came last, so entries 4 to 50 must still be those of the press with K =
    // 50.
    for (int d = 4; d <= 50; ++d)
        EXPECT_TRUE(SameBytes(Last().refinement.history[d], historyOfFifty[d])) << d;
    EXPECT_EQ(Form3->Series1->pen().color(), QColor(0, 0, 255));

    Click(Form1->BitBtn1);
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(SameBytes(Last().X[i], first.x[i])) << "the solve button refined again";
}

// The solver sums its residual in six-byte steps; in this system the mean of that residual and
// the mean of the exact one differ in sign. "До пересчёта" must measure like "После".
TEST_F(RefinementTest, MeanBeforeThePassesIsThatOfTheAccurateResidual)
{
    const int n = 3;
    EnterSystem({{"-2", "0", "1", "-5"}, {"5", "8", "3", "-1"}, {"-4", "-7", "-8", "5"}});
    TMatrix a{};
    TVector b{};
    ReadBack(n, a, b);
    const Solution first = FirstSolve(a, b, n);
    Wide solverSum = 0;
    for (int i = 1; i <= n; ++i)
        solverSum += WideOf(first.r[i]);
    const Wide exact = WideMeanResidual(a, b, first.x, n);
    // A negative product means opposite signs. It also rules out a zero mean, for which the sign
    // check after the pass would prove nothing.
    ASSERT_LT(solverSum * exact, 0) << "the system no longer shows the two measures apart";

    RunRefinement(1);
    EXPECT_TRUE(IsAccurateMean(Last().refinement.before, a, b, first.x, n));
    EXPECT_GT(WideOf(Last().refinement.before) * exact, 0);
    EXPECT_EQ(Form3->Edit2->text(), Text(Last().refinement.before));
}

// With the residual taken afresh in extended precision, the passes drive X to
// the exact solution. Checked on systems with integer solutions, from well to
// badly conditioned (rows that differ from the first by a little).
TEST_F(RefinementTest, PassesReachTheExactSolution)
{
    const int spreads[] = {999, 20, 3};
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // N runs from 6 to 13: seed 7 gives 13 and seed 8 gives 6. The spread cycles too: seed 1
        // takes 20, seed 2 takes 3, seed 3 takes 999.
        const int n = 6 + static_cast<int>(seed % 8);
        const int spread = spreads[seed % 3];
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coefficient(-999, 999);
        std::uniform_int_distribution<int> offset(-spread, spread);
        std::uniform_int_distribution<int> unknown(-9, 9);
        std::vector<int> solution(n);
        for (int& value : solution)
            value = unknown(random);
        std::vector<int> first(n);
        for (int& value : first)
            value = coefficient(random);
        SystemText system(n);
        for (int r = 0; r < n; ++r) {
            long long rhs = 0;
            for (int c = 0; c < n; ++c) {
                // Row 0 draws no offset. With a spread of 3 the other rows nearly repeat it, which
                // makes the system badly conditioned.
                const int value = r == 0 ? first[c] : first[c] + offset(random);
                system[r] << QString::number(value);
                // The right side is summed in integers, so the chosen solution satisfies the typed
                // system exactly.
                rhs += static_cast<long long>(value) * solution[c];
            }
            system[r] << QString::number(rhs);
        }
        EnterSystem(system);

        // Reads Last() at the moment of the call, so each use measures the latest click. X counts
        // from 1, solution from 0.
        auto error = [&] {
            long double worst = 0.0L;
            for (int i = 1; i <= n; ++i)
                worst = std::max(worst, std::fabs(LoadFloat48(Last().X[i]) - solution[i - 1]));
            return worst;
        };
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        const long double plain = error();
        RunRefinement(1);
        const long double afterOne = error();
        // Equality is allowed because the plain solution may already be exact, leaving the pass
        // nothing to improve.
        EXPECT_LE(afterOne, plain);
        // Each press starts again from the solver's own X, so this measures 50 passes, not 51.
        RunRefinement(50);
        // Unknowns that are 0 may keep a few units of 1e-18.
        EXPECT_LT(error(), 1e-15L);
    }
}

TEST_F(RefinementTest, UnreadableGridShowsTheFieldsAsTheyStand)
{
    EnterSystem({{"1", "2", "3"}, {"4", "five", "6"}});
    RunRefinement(4);
    EXPECT_EQ(Form1->Label3->text(), "Система введена неправильно: Ур-е2, K2!");
    // Three zero fields and four zero points: the chart still gets K points although no pass could
    // run.
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));

    // Once the cell is readable, solving alone must not touch the refinement fields.
    Form1->StringGrid2->SetCell(2, 2, "5");
    Click(Form1->BitBtn1);
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(RefinementTest, SingularSystemRunsNoPass)
{
    EnterSystem(DecimalSystem());
    RunRefinement(5);
    const QStringList solved = Fields();
    const QString errorsShown = Form2->Edit1->text();
    Float48 meanOfLastStep{};
    // Averages the first 2 rows, the size of the system entered next, although the values come
    // from the larger one solved here. It is taken now, while Last() still describes that solve.
    StoreMean(Last().RStep, 2, meanOfLastStep);

    // The second row is twice the first, right side included, hence infinitely many solutions
    // rather than none.
    EnterSystem({{"1", "2", "3"}, {"2", "4", "6"}});
    RunRefinement(5);
    EXPECT_EQ(Form1->Label3->text(), "Система имеет множество решений.");
    QStringList expected = solved;
    // Only Edit2 may change; the other two fields and the five chart points stay from the solved
    // system.
    expected[0] = Text(meanOfLastStep);
    EXPECT_EQ(Fields(), expected);
    EXPECT_EQ(Form2->Edit1->text(), errorsShown);
}

TEST_F(RefinementTest, OverflowLeavesTheWindowAsItWas)
{
    EnterSystem(DecimalSystem());
    RunRefinement(2);
    const QStringList before = Fields();

    // The first unknown would be 1E30 / 1E-30 = 1E60, too large for the six-byte format.
    EnterSystem({{"1E-30", "0", "1E30"}, {"0", "1", "1"}});
    // Must exist before the click, since the message box opens while the click is still being
    // handled.
    ModalWatcher watcher;
    RunRefinement(7);
    EXPECT_EQ(watcher.Texts(), QStringList{"Floating point overflow."});
    EXPECT_EQ(Fields(), before);
}

}  // namespace
