#include "MainFixture.h"

#include <cmath>
#include <random>

#include "ModalWatcher.h"

namespace {

struct Refinement {
    TVector x{};
    TVector r{};
    Float48 before{};
    Float48 after{};
    TVector diff{};
};

Float48 Mean(const TVector& v, int n)
{
    long double sum = 0.0L;
    for (int i = 1; i <= n; ++i)
        sum = LoadFloat48(ToFloat48(sum + LoadFloat48(v[i])));
    return ToFloat48(sum / n);
}

void Residuals(const TMatrix& a, const TVector& b, const TVector& x, int n, TVector& r)
{
    for (int i = 1; i <= n; ++i) {
        long double s = 0.0L;
        for (int j = 1; j <= n; ++j)
            s = s + LoadFloat48(a[i][j]) * LoadFloat48(x[j]);
        r[i] = ToFloat48(LoadFloat48(b[i]) - s);
    }
}

// Refinement in the working precision, every stored value rounded to six bytes:
// solve, take r = b − A·x with the row sum kept in extended precision, then per
// pass solve A·dx = r, x += dx and take r afresh.
Refinement Refine(const TMatrix& a, const TVector& b, int n, int passes)
{
    Refinement out;
    const auto order = static_cast<std::uint8_t>(n);
    TMatrix work = a;
    TVector rhs = b;
    TVector step{};
    TVector stepResidual{};
    std::string verdict;
    SolveGauss(work, rhs, out.x, out.r, order, verdict);
    EXPECT_EQ(verdict, VerdictOk);
    out.before = Mean(out.r, n);
    Residuals(a, b, out.x, n, out.r);
    for (int q = 1; q <= passes; ++q) {
        work = a;
        rhs = out.r;
        SolveGauss(work, rhs, step, stepResidual, order, verdict);
        EXPECT_EQ(verdict, VerdictOk);
        for (int i = 1; i <= n; ++i)
            out.x[i] = ToFloat48(LoadFloat48(out.x[i]) + LoadFloat48(step[i]));
        Residuals(a, b, out.x, n, out.r);
        out.after = Mean(out.r, n);
        out.diff[q] = ToFloat48(LoadFloat48(out.after) - LoadFloat48(out.before));
    }
    return out;
}

class RefinementTest : public WindowsTest {
protected:
    void RunRefinement(int k)
    {
        SetPasses(k);
        Click(Form3->Button1);
    }

    static QStringList Fields()
    {
        QStringList texts{Form3->Edit2->text(), Form3->Edit3->text(), Form3->Edit4->text()};
        for (int i = 0; i < Form3->Series1->Count(); ++i)
            texts << QString::number(Form3->Series1->PointAt(i).y(), 'g', 17);
        return texts;
    }
};

TEST_F(RefinementTest, PassesMatchAnIndependentRefinement)
{
    const int n = 4;
    EnterSystem(DecimalSystem());
    TMatrix a{};
    TVector b{};
    ReadBack(n, a, b);

    // A smaller K on the last press shows only its own passes; later entries stay.
    for (int k : {1, 50, 3}) {
        SCOPED_TRACE(k);
        RunRefinement(k);
        const Refinement expected = Refine(a, b, n, k);

        EXPECT_FALSE(Form1->RefineRequested);
        EXPECT_EQ(Form1->RefinePasses, k);
        EXPECT_TRUE(SameBytes(Form1->AvgErrorBefore, expected.before));
        EXPECT_TRUE(SameBytes(Form1->AvgErrorAfter, expected.after));
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(SameBytes(X[i], expected.x[i])) << i;
            EXPECT_TRUE(SameBytes(R[i], expected.r[i])) << i;
            EXPECT_TRUE(SameBytes(B[i], b[i])) << "B changed in row " << i;
            for (int j = 1; j <= n; ++j)
                EXPECT_TRUE(SameBytes(A[i][j], a[i][j])) << "A changed at " << i << "," << j;
            EXPECT_EQ(Form1->StringGrid1->Cell(i - 1, 1), Text(expected.x[i]));
            EXPECT_EQ(Form2->StringGrid1->Cell(i - 1, 1), Text(expected.r[i]));
        }
        ASSERT_EQ(Form3->Series1->Count(), k);
        for (int d = 1; d <= k; ++d) {
            EXPECT_TRUE(SameBytes(Form1->DiffHistory[d], expected.diff[d])) << d;
            EXPECT_EQ(Form3->Series1->PointAt(d - 1),
                      QPointF(d, static_cast<double>(LoadFloat48(expected.diff[d]))));
        }
        EXPECT_EQ(Form3->Edit2->text(), Text(expected.before));
        EXPECT_EQ(Form3->Edit3->text(), Text(expected.after));
        EXPECT_EQ(Form3->Edit4->text(), Text(expected.diff[k]));
        EXPECT_EQ(Form1->Edit2->text(), Text(expected.after));
        EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
    }
    const Refinement fifty = Refine(a, b, n, 50);
    EXPECT_TRUE(SameBytes(Form1->DiffHistory[50], fifty.diff[50]));
    EXPECT_EQ(Form3->Series1->pen().color(), QColor(0, 0, 255));

    Click(Form1->BitBtn1);
    TMatrix plainA = a;
    TVector plainB = b;
    TVector plainX{};
    TVector plainR{};
    std::string verdict;
    SolveGauss(plainA, plainB, plainX, plainR, n, verdict);
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(SameBytes(X[i], plainX[i])) << "the solve button refined again";
}

// With the residual taken afresh in extended precision, the passes drive X to
// the exact solution. Checked on systems with integer solutions, from well to
// badly conditioned (rows that differ from the first by a little).
TEST_F(RefinementTest, PassesReachTheExactSolution)
{
    const int spreads[] = {999, 20, 3};
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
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
                const int value = r == 0 ? first[c] : first[c] + offset(random);
                system[r] << QString::number(value);
                rhs += static_cast<long long>(value) * solution[c];
            }
            system[r] << QString::number(rhs);
        }
        EnterSystem(system);

        auto error = [&] {
            long double worst = 0.0L;
            for (int i = 1; i <= n; ++i)
                worst = std::max(worst, std::fabs(LoadFloat48(X[i]) - solution[i - 1]));
            return worst;
        };
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        const long double plain = error();
        RunRefinement(1);
        const long double afterOne = error();
        EXPECT_LE(afterOne, plain);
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
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(Form1->RefineRequested);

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
    const Float48 meanOfLastStep = Mean(RStep, 2);

    EnterSystem({{"1", "2", "3"}, {"2", "4", "6"}});
    RunRefinement(5);
    EXPECT_EQ(Form1->Label3->text(), "Система имеет множество решений.");
    QStringList expected = solved;
    expected[0] = Text(meanOfLastStep);
    EXPECT_EQ(Fields(), expected);
    EXPECT_EQ(Form2->Edit1->text(), errorsShown);
    EXPECT_FALSE(Form1->RefineRequested);
}

TEST_F(RefinementTest, OverflowLeavesTheWindowAsItWas)
{
    EnterSystem(DecimalSystem());
    RunRefinement(2);
    const QStringList before = Fields();

    EnterSystem({{"1E-30", "0", "1E30"}, {"0", "1", "1"}});
    ModalWatcher watcher;
    RunRefinement(7);
    EXPECT_EQ(watcher.Texts(), QStringList{"Floating point overflow."});
    EXPECT_EQ(Fields(), before);
    EXPECT_FALSE(Form1->RefineRequested);
}

}  // namespace
