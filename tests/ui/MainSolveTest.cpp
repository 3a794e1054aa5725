/*
 * Types systems of equations into the main window's grid, presses its solve button and checks what
 * the two result windows then show. The expected numbers come from a second run of the solver on
 * the values read back from the grid, or are small enough to work out by hand. For solves that
 * fail, a snapshot of the shown results is taken beforehand and compared afterwards, since a
 * failure may change the message label but not the results of an earlier solve.
 */
#include "MainFixture.h"

#include "ModalWatcher.h"

namespace {

class MainSolveTest : public WindowsTest {
protected:
    // What a successful solve shows, to check that a later call left it alone.
    static QStringList Shown()
    {
        // Both rows are cut to the current N, so two snapshots can be compared only while N stays
        // the same.
        return Row(Form1->StringGrid1, 1, 0, Lab().N() - 1) +
               Row(Form2->StringGrid1, 1, 0, Lab().N() - 1) +
               QStringList{Form1->Edit2->text(), Form2->Edit1->text(), Form2->Edit2->text(),
                           QString::number(Form2->Series1->Count())};
    }
};

// Solution, residuals and their statistics as published, checked against the
// solver run on the values the grid holds.
TEST_F(MainSolveTest, SuccessPublishesSolutionAndResiduals)
{
    const SystemText systems[] = {
        {{"3", "-1.1"}},
        {{"2", "1", "1"}, {"1", "-1", "4"}},
        DecimalSystem(),
    };
    for (const SystemText& system : systems) {
        const int n = static_cast<int>(system.size());
        SCOPED_TRACE(n);
        EnterSystem(system);
        Click(Form1->BitBtn1);

        TMatrix a{};
        TVector b{};
        TVector x{};
        TVector r{};
        std::string verdict;
        ReadBack(n, a, b);
        SolveGauss(a, b, x, r, static_cast<std::uint8_t>(n), verdict);
        ASSERT_EQ(verdict, VerdictOk);

        EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
        EXPECT_TRUE(Last().InputValid);
        long double sum = 0.0L;
        long double lowest = LoadFloat48(r[1]);
        long double highest = lowest;
        ASSERT_EQ(Form2->Series1->Count(), n);
        for (int q = 1; q <= n; ++q) {
            EXPECT_TRUE(SameBytes(Last().X[q], x[q])) << q;
            EXPECT_TRUE(SameBytes(Last().R[q], r[q])) << q;
            EXPECT_EQ(Form1->StringGrid1->Cell(q - 1, 1), Text(x[q]));
            EXPECT_EQ(Form2->StringGrid1->Cell(q - 1, 1), Text(r[q]));
            EXPECT_EQ(Form2->Series1->PointAt(q - 1),
                      QPointF(q, static_cast<double>(LoadFloat48(r[q]))));
            // The running sum is rounded to the stored format after every addition. Adding in long
            // double and rounding once could differ in the last bytes, and the byte comparison of
            // the mean would fail.
            sum = LoadFloat48(ToFloat48(sum + LoadFloat48(r[q])));
            lowest = std::min(lowest, LoadFloat48(r[q]));
            highest = std::max(highest, LoadFloat48(r[q]));
        }
        const Float48 mean = ToFloat48(sum / n);
        EXPECT_TRUE(SameBytes(Last().AvgError, mean));
        EXPECT_EQ(LoadFloat48(Last().MinError), lowest);
        EXPECT_EQ(LoadFloat48(Last().MaxError), highest);
        EXPECT_EQ(Form1->Edit2->text(), Text(mean));
        EXPECT_EQ(Form2->Edit1->text(), Text(Last().MaxError));
        EXPECT_EQ(Form2->Edit2->text(), Text(Last().MinError));
    }
    EXPECT_EQ(Form2->Chart1->Series()->pen().color(), QColor(255, 0, 0));
}

TEST_F(MainSolveTest, FailureVerdictLeavesEarlierResults)
{
    // In the first case row 2 is twice row 1, which leaves 0 = 0; in the second, elimination
    // leaves 0 = 1; in the third, 0 = 5 stands there from the start.
    const struct {
        SystemText system;
        QString verdict;
    } cases[] = {
        {{{"1", "2", "3"}, {"2", "4", "6"}}, "Система имеет множество решений."},
        {{{"1", "2", "3"}, {"2", "4", "7"}}, "Система не имеет решений."},
        {{{"0", "0", "0"}, {"0", "0", "5"}}, "Система не имеет решений."},
    };
    EnterSystem(DecimalSystem());
    Click(Form1->BitBtn1);
    // The cases have two unknowns, so N is brought down to 2 before the snapshot; otherwise it
    // would cover more cells than the snapshots taken later.
    SetUnknowns(2);
    const QStringList before = Shown();
    for (const auto& c : cases) {
        EnterSystem(c.system);
        Click(Form1->BitBtn1);
        EXPECT_EQ(Form1->Label3->text(), c.verdict);
        EXPECT_EQ(Shown(), before);
    }
}

TEST_F(MainSolveTest, FirstBadCellIsNamedAndNothingElseChanges)
{
    const struct {
        int col;
        int row;
        QString text;
        QString message;
    } cases[] = {
        {3, 2, "abc", "Система введена неправильно: Ур-е2, K3!"},
        {5, 4, "", "Система введена неправильно: Ур-е4, B !"},
        {1, 3, "1E39", "Система введена неправильно: Ур-е3, K1!"},
        {5, 1, "-1E39", "Система введена неправильно: Ур-е1, B !"},
        {4, 4, "", "Система введена неправильно: Ур-е4, K4!"},
    };
    EnterSystem(DecimalSystem());
    Click(Form1->BitBtn1);
    const QStringList before = Shown();
    for (const auto& c : cases) {
        // A later bad right-hand side must not be the one reported.
        EnterSystem(DecimalSystem());
        Form1->StringGrid2->SetCell(5, 4, "7.75x");
        // Cell (5, 4) is the right-hand side of equation 4. The second case overwrites it with
        // empty text; the others leave 7.75x there as the later fault that must stay unreported.
        Form1->StringGrid2->SetCell(c.col, c.row, c.text);
        Click(Form1->BitBtn1);
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(Form1->Label3->text(), c.message);
        EXPECT_FALSE(Last().InputValid);
        EXPECT_EQ(Shown(), before);
    }
}

TEST_F(MainSolveTest, NumberBelowTheRangeReadsAsZero)
{
    // Both 1E-40 entries become 0, which leaves 2x = 4 and 4y = 8, so both unknowns are 2 and no
    // residual remains.
    EnterSystem({{"2", "1E-40", "4"}, {"1E-40", "4", "8"}});
    Click(Form1->BitBtn1);
    EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
    EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, 1), (QStringList{"2", "2"}));
    EXPECT_EQ(Form2->Edit1->text(), "0");
}

TEST_F(MainSolveTest, OverflowWhileSolvingEndsInTheErrorBoxAndTheProgramGoesOn)
{
    EnterSystem({{"2", "1", "3"}, {"1", "-1", "0"}});
    Click(Form1->BitBtn1);
    Form1->Label3->setText("Система не решена !");
    const QStringList before = Shown();

    // The first unknown would be 1E30 / 1E-30 = 1E60, far above a range in which 1E39 is already
    // refused.
    EnterSystem({{"1E-30", "0", "1E30"}, {"0", "1", "1"}});
    ModalWatcher watcher;
    Click(Form1->BitBtn1);
    EXPECT_EQ(watcher.Texts(), QStringList{"Floating point overflow."});
    EXPECT_EQ(Form1->Label3->text(), "Система не решена !");
    EXPECT_EQ(Shown(), before);

    watcher.Clear();
    EnterSystem({{"4", "0", "2"}, {"0", "2", "1"}});
    Click(Form1->BitBtn1);
    EXPECT_TRUE(watcher.Texts().isEmpty());
    EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
    EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, 1), (QStringList{"0.5", "0.5"}));
}

}  // namespace
