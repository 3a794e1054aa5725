#include "StepsFixture.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/DecimalMarkScope.h"
#include "ui/steps/StepsWindow.h"
#include "ui/toolkit/TextTable.h"

namespace {

// The corner value 1e-20 would be a ruinous first pivot. The search takes 10 instead, the largest
// coefficient of the whole matrix, so both an equation and an unknown change places at step 1.
const SystemText TinyCorner = {{"1e-20", "2", "3", "1"}, {"4", "5.5", "6", "2"}, {"7", "8", "10", "3.3"}};

class StepsWindowTest : public StepsWindowFixture {
protected:
    // The window takes up a solve, or a change of the system, once the handler is done.
    static void LetItFollow() { QCoreApplication::processEvents(); }
};

TEST_F(StepsWindowTest, OpensFromTheGridsMenusAndItsKeyOnceThereIsASolve)
{
    EXPECT_EQ(StepsWindow, nullptr) << "made on first use only";
    EnterSystem(TinyCorner);
    Click(Form1->BitBtn1);
    // The menu entry is expected on three grids: two of the main form and the one of the errors
    // window, which is not shown here.
    for (toolkit::StringGrid* grid : {Form1->StringGrid2, Form1->StringGrid1, Form2->StringGrid1})
        EXPECT_TRUE(MenuEntries(grid).contains("Ход решения…")) << grid->accessibleName().toStdString();
    EXPECT_EQ(Form1->ShowSteps->shortcut(), QKeySequence(Qt::Key_F7));

    Form1->ShowSteps->trigger();
    ASSERT_NE(StepsWindow, nullptr);
    EXPECT_TRUE(StepsWindow->isVisible());
    EXPECT_EQ(Shown(), "Шаг 0 из 4");
    StepsWindow->close();
    EXPECT_EQ(StepsWindow->LastStep(), 4) << "closing only hides it";
}

TEST_F(StepsWindowTest, StepKeysWalkTheStepsAndCtrlCCopiesTheShownView)
{
    // The expected texts are written with a point, so the mark must stay fixed for the whole test,
    // including the copies.
    const DecimalMarkScope mark('.');
    // Without this wrapper a fatal failure inside the helper would let the test go on and use a
    // null StepsWindow.
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen(TinyCorner));
    // Covers both ends as well: Left at step 0 and Right at step 4 stay put. The walk finishes at
    // step 1, which the checks below rely on.
    const std::pair<Qt::Key, const char*> walk[] = {
        {Qt::Key_Left, "Шаг 0 из 4"}, {Qt::Key_Right, "Шаг 1 из 4"}, {Qt::Key_PageDown, "Шаг 2 из 4"},
        {Qt::Key_PageUp, "Шаг 1 из 4"}, {Qt::Key_End, "Шаг 4 из 4"}, {Qt::Key_Right, "Шаг 4 из 4"},
        {Qt::Key_Home, "Шаг 0 из 4"}, {Qt::Key_Right, "Шаг 1 из 4"},
    };
    for (const auto& [key, shown] : walk) {
        Press(key);
        EXPECT_EQ(Shown(), shown) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(StepsWindow->Words->text().startsWith("Ведущий элемент 10 — уравнение 3, неизвестное X3"));
    EXPECT_EQ(StepsWindow->Difference->text(),
              "Наибольшая разница с точным значением: 15.4 ед. последнего разряда (уравнение 1, B).");

    // Equations 3, 2, 1 and unknowns 3, 2, 1 after the exchange: the pivot framed, the zeros
    // below it faint.
    toolkit::TextTable* matrix = StepsWindow->Matrix;
    EXPECT_TRUE(matrix->CellAt(0, 0).framed && matrix->CellAt(0, 0).strong);
    EXPECT_TRUE(matrix->CellAt(1, 0).faint && matrix->CellAt(2, 0).faint && !matrix->CellAt(1, 1).faint);
    EXPECT_EQ(matrix->model()->headerData(0, Qt::Vertical).toString(), "Ур-е:3");
    EXPECT_EQ(matrix->model()->headerData(0, Qt::Horizontal).toString(), "K3");

    // The copy names the unknowns and B in the order shown and each line's equation, so that it
    // is not taken for the system as typed.
    const QString names = "\tK3\tK2\tK1\tB\n";
    // Keys 1, 2 and 3 choose the six-byte values, the exact ones and their difference in units of
    // the last place. Exact B of equation 2 is 2 - 6 * 0.33 = 0.02, and its K2 is 5.5 - 6 * 0.8 =
    // 0.7. Equation 1 has B = 1 - 3 * 0.33 = 0.01 against 0.0100000000002183, which is the 15.4
    // units of the third view.
    const std::pair<Qt::Key, QString> views[] = {
        {Qt::Key_1, names + "Ур-е:3\t1\t0.800000000000182\t0.699999999999818\t0.329999999999927\n"
                            "Ур-е:2\t0\t0.699999999998909\t-0.199999999998909\t0.0200000000004366\n"
                            "Ур-е:1\t0\t-0.400000000000546\t-2.09999999999854\t0.0100000000002183"},
        {Qt::Key_2, names + "Ур-е:3\t1\t0.8\t0.7\t0.33\nУр-е:2\t0\t0.7\t-0.2\t0.02\nУр-е:1\t0\t-0.4\t-2.1\t0.01"},
        {Qt::Key_3, names + "Ур-е:3\t0\t0.2\t0.2\t0.2\nУр-е:2\t0\t1.2\t4.8\t15.4\nУр-е:1\t0\t1.2\t0.4\t15.4"},
    };
    for (const auto& [key, copied] : views) {
        Press(key);
        // Emptied first, so that a copy that did nothing cannot pass on the text of the previous
        // view.
        QApplication::clipboard()->clear();
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), copied);
    }
    Press(Qt::Key_End);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "\tШестибайтовое\tТочное\tОшибка\tЕд. посл. разряда\tВерных цифр\nX"));
}

TEST_F(StepsWindowTest, FollowsEverySolveAndOffersNoStepOfAChangedSystem)
{
    const DecimalMarkScope mark('.');
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen({{"2", "1", "3"}, {"1", "3", "4"}}));
    Press(Qt::Key_Right);
    ASSERT_EQ(Shown(), "Шаг 1 из 3");

    // Two ways for the shown steps to go stale: an edit with no solve after it, and a solve
    // attempted on a cell that is not a number. Either must leave the window without steps.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a cell typed", [] { Form1->StringGrid2->SetCell(1, 1, "5"); }},
        {"a bad cell solved", [] {
             Form1->StringGrid2->SetCell(1, 1, "abc");
             Click(Form1->BitBtn1);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        LetItFollow();
        EXPECT_EQ(Shown(), "Шаг —");
        EXPECT_TRUE(StepsWindow->Words->text().startsWith("Система изменилась после решения"));
        EXPECT_EQ(StepsWindow->Matrix->Rows(), 0);
        EXPECT_FALSE(StepsWindow->NextButton->isEnabled());
        // With no steps to show, End must neither move nor disturb the remembered step: the solve
        // below comes back to step 1, not to the last one.
        Press(Qt::Key_End);
        EXPECT_EQ(Shown(), "Шаг —");

        // The next solve is followed at the step the window showed last.
        EnterSystem({{"4", "1", "3"}, {"1", "2", "4"}});
        // The pivot is now 4 in equation 1, where the first system had 3 in equation 2, so the
        // words prove that the new solve is shown and not the old one.
        Click(Form1->BitBtn1);
        LetItFollow();
        EXPECT_EQ(Shown(), "Шаг 1 из 3");
        EXPECT_TRUE(StepsWindow->Words->text().startsWith("Ведущий элемент 4 — уравнение 1, неизвестное X1"));
    }

    // A refinement shows its first solve.
    SetPasses(3);
    Click(Form3->Button1);
    LetItFollow();
    // Two unknowns give 2 + 1 = 3 steps; the passes of the refinement add none.
    EXPECT_EQ(StepsWindow->LastStep(), 3);
}

TEST_F(StepsWindowTest, BackSubstitutionAgreesWithTheSolutionTooltips)
{
    // No decimal mark is fixed here, as the table and the tooltips are compared with each other
    // and not with literal text.
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen(TinyCorner));
    Press(Qt::Key_End);
    toolkit::TextTable* table = StepsWindow->Matrix;
    ASSERT_EQ(table->Rows(), 3);
    for (int row = 0; row < 3; ++row) {
        const QString unknown = table->model()->headerData(row, Qt::Vertical).toString();
        SCOPED_TRACE(unknown.toStdString());
        // The row's header decides which tooltip to read, not the row's position, since exchanges
        // can reorder the unknowns: "X3" gives column 2 of the solution grid, whose row 1 holds
        // the values.
        const QString tip =
            Form1->StringGrid1->model()->index(1, unknown.mid(1).toInt() - 1).data(Qt::ToolTipRole).toString();
        // The table's column 0 is the six-byte value, which is the tooltip's first line; columns 3
        // and 4 are the units of the last place and the correct digits.
        EXPECT_EQ(table->CellAt(row, 0).text, tip.section(u'\n', 0, 0));
        EXPECT_TRUE(tip.contains("(" + table->CellAt(row, 3).text + " ед. последнего разряда), верных значащих цифр: " +
                                 table->CellAt(row, 4).text))
            << tip.toStdString();
    }
    EXPECT_FALSE(StepsWindow->DifferenceView->isEnabled()) << "the table shows all at once";
}

// Twenty equations fit a 1280 x 1024 screen with room for the frame: the columns narrow, the
// numbers are cut as the grids cut them. Every step shows its table at its own widths, the
// matrix's filling the table after back substitution as before it, and a column beyond the
// table's edge is reached by its scroll bar.
TEST_F(StepsWindowTest, EveryColumnOfEveryStepIsSeenAtOneAndTwentyEquations)
{
    // The largest size comes first, so the second pass reuses a window already laid out for it and
    // must fit its columns to a single equation.
    for (const int n : {MaxUnknowns, 1}) {
        SCOPED_TRACE(n);
        SetUnknowns(n);
        RandomSeed = 7;
        Click(Form1->Button1);
        Click(Form1->BitBtn1);
        Activate(Form1);
        QTest::keyClick(Form1, Qt::Key_F7);
        ASSERT_NE(StepsWindow, nullptr);
        Activate(StepsWindow);
        LetItFollow();
        EXPECT_LE(StepsWindow->width(), 1270);
        EXPECT_LE(StepsWindow->height(), 980);
        toolkit::TextTable* matrix = StepsWindow->Matrix;
        QHeaderView* columns = matrix->horizontalHeader();
        // The order matters: End swaps the matrix for the five-column substitution table, and Home
        // then shows whether the matrix gets its own widths back.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Home}) {
            Press(key);
            SCOPED_TRACE(Shown().toStdString());
            QCoreApplication::processEvents();
            const bool substitution = key == Qt::Key_End;
            EXPECT_EQ(matrix->Cols(), substitution ? 5 : n + 1);
            if (!substitution) {
                for (int col = 1; col < matrix->Cols(); ++col)
                    EXPECT_EQ(columns->sectionSize(col), columns->sectionSize(0)) << col;
                // Equal whole-pixel columns cannot always fill the width exactly. With n + 1
                // columns less than n + 1 pixels are left over: 21 columns in 1000 pixels are 47
                // wide, which makes 987 and leaves 13.
                EXPECT_NEAR(columns->length(), matrix->viewport()->width(), n + 1) << "the columns fill the table";
            }
            const bool fits = columns->length() <= matrix->viewport()->width();
            EXPECT_TRUE(fits || matrix->horizontalScrollBar()->isVisible());
            EXPECT_LE(matrix->verticalHeader()->length(), matrix->viewport()->height());
        }
        StepsWindow->close();
    }
}

// A table wider than its place scrolls to its last column.
TEST_F(StepsWindowTest, AWiderTableScrollsToItsLastColumn)
{
    SetUnknowns(MaxUnknowns);
    RandomSeed = 7;
    Click(Form1->Button1);
    Click(Form1->BitBtn1);
    Form1->ShowSteps->trigger();
    ASSERT_NE(StepsWindow, nullptr);
    toolkit::TextTable* matrix = StepsWindow->Matrix;
    // The columns fill the table beforehand, so one made four times as wide adds about three
    // column widths and pushes the last ones past the edge.
    matrix->horizontalHeader()->resizeSection(0, matrix->horizontalHeader()->sectionSize(0) * 4);
    QCoreApplication::processEvents();
    ASSERT_GT(matrix->horizontalHeader()->length(), matrix->viewport()->width());
    EXPECT_TRUE(QTest::qWaitFor([matrix] { return matrix->horizontalScrollBar()->isVisible(); }));
    matrix->horizontalScrollBar()->setValue(matrix->horizontalScrollBar()->maximum());
    const int last = matrix->Cols() - 1;
    // The column's position is measured from the visible left edge, after scrolling, so its right
    // end lies within the viewport only if the bar's range reaches far enough.
    EXPECT_LE(matrix->columnViewportPosition(last) + matrix->columnWidth(last), matrix->viewport()->width());
}

}  // namespace
