/*
 * Checks the exact-arithmetic lines that accompany the six-byte results: the label's tooltip, the
 * tooltips of the two result grids, the refinement window's notes and the command that copies
 * exact values. A test types a system, clicks the solve or the refine button and reads the texts
 * back from the windows, mostly through the fixture's static helpers. The forms and the session
 * behind Lab() are shared, so the system has to be entered before the click and the tooltips read
 * after it. Tests that spell out digits keep a DecimalMarkScope alive to their end, because both
 * the typed cells and the expected texts depend on the mark.
 */
#include "MainFixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <functional>

#include "core/DecimalMarkScope.h"
#include "ui/steps/StepsWindow.h"

namespace {

class ExactAnswerTest : public WindowsTest {
public:
    // Reads the second row of a result grid, where the values stand. The model's index takes the
    // row first while the grid's Cell takes the column first, so index(1, 0) and Cell(0, 1) are
    // the same cell.
    static QString Tip(const toolkit::StringGrid* grid, int col)
    {
        return grid->model()->index(1, col).data(Qt::ToolTipRole).toString();
    }
    // Unknowns count from 1 and grid columns from 0, so X1 is in column 0.
    static QString SolutionTip(int q) { return Tip(Form1->StringGrid1, q - 1); }
    static QString ResidualTip(int q) { return Tip(Form2->StringGrid1, q - 1); }

    // The label's tooltip first, then the other exact lines the windows hold.
    static QStringList ExactLines()
    {
        // The order matters: NoStaleAnswerAfterTheSystemChanges clears entry 0 on the
        // understanding that it is the label's tooltip. The copy command has no text to compare,
        // so its enabled state is turned into one.
        QStringList lines{Form1->Label3->toolTip(), Form3->Edit2->Note(), Form3->Edit3->Note(),
                          Form1->CopyExactValues->isEnabled() ? "copy" : ""};
        for (int q = 1; q <= Lab().N(); ++q)
            lines << SolutionTip(q) << ResidualTip(q);
        return lines;
    }

    // Every exact line the windows hold: the label's tooltip, every note, the copy entry.
    static bool ShowsAnyExactAnswer()
    {
        // An empty label tooltip is required here, so the opening hint counts as an answer too and
        // has to go along with the verdict.
        bool any = !Form1->Label3->toolTip().isEmpty() || Form1->CopyExactValues->isEnabled() ||
                   !Form3->Edit2->Note().isEmpty() || !Form3->Edit3->Note().isEmpty();
        // A grid tooltip starts with the shown value even when nothing exact is known, so it is
        // the line break after the value that gives the exact lines away, not a tooltip that is
        // merely present.
        for (int q = 1; q <= Lab().N(); ++q)
            any = any || SolutionTip(q).contains(u'\n') || ResidualTip(q).contains(u'\n');
        return any;
    }
};

// One typed system with the texts expected after a plain solve. Each row of the system ends with
// its right-hand side, and labelTip leaves out the opening hint, which the test appends.
struct ExactCase {
    const char* name;
    SystemText system;
    QString label;
    QString labelTip;
    // The lines under X1's and P1's texts; empty when none may show.
    QString x1Lines;
    // Can be filled while x1Lines is empty: a residual needs only the computed X, whereas an error
    // needs a single exact solution to measure against.
    QString p1Line;
};

const QString Unique3 = "Точная арифметика: ранг матрицы 3 из 3. Система имеет единственное решение.";

// The verdicts of the two arithmetics can differ. With 1 and 1.0000000000001 the gap of 1E-13 is
// below half the six-byte step at 1, 2^-39 or about 1.8E-12, so both rows store as 1 1 2, yet
// exactly they give X1 = X2 = 1. In the last case row 3 is twice row 2 less row 1 (0.7 = 0.8 -
// 0.1), which holds for the typed decimals but is lost once they are rounded. The error in units
// is the error over the step at X1: 2.51E-10 / 2^-39 = 138.
const ExactCase kExactCases[] = {
    {"typed 1e-20: X1 right to 10 digits",
     {{"1e-20", "2", "3", "1"}, {"4", "5.5", "6", "2"}, {"7", "8", "10", "3.3"}},
     "Система успешно решена:",
     Unique3,
     "Точное решение: -0.00967741935483870967746305931321…\n"
     "Ошибка: 2.47E-13 (17.4 ед. последнего разряда), верных значащих цифр: 10",
     "Точная невязка B − A·X: -4.5474735078969E-13"},
    {"ill-conditioned, exactly all ones",
     {{"10", "7", "8", "7", "32"}, {"7", "5", "6", "5", "23"}, {"8", "6", "10", "9", "33"}, {"7", "5", "9", "10", "31"}},
     "Система успешно решена:",
     "Точная арифметика: ранг матрицы 4 из 4. Система имеет единственное решение.",
     "Точное решение: 1\nОшибка: 2.51E-10 (138.0 ед. последнего разряда), верных значащих цифр: 9",
     "Точная невязка B − A·X: -1.45519152283669E-11"},
    {"a cut value's digits stop before its exponent",
     {{"3", "1E-7"}},
     "Система успешно решена:",
     "Точная арифметика: ранг матрицы 1 из 1. Система имеет единственное решение.",
     "Точное решение: 3.33333333333333333333333333333…E-8 = 1/30000000\n"
     "Ошибка: 3.53E-20 (0.7 ед. последнего разряда), верных значащих цифр: 11",
     "Точная невязка B − A·X: 1.05989522714012E-19"},
    {"rows that store alike, exactly one solution",
     {{"1", "1", "2"}, {"1", "1.0000000000001", "2.0000000000001"}},
     "Система имеет множество решений.",
     "Точная арифметика: ранг матрицы 2 из 2. Система имеет единственное решение.",
     "",
     ""},
    {"no solution in six bytes, exactly many",
     {{"1", "2", "3", "1"}, {"4", "5", "6", "2"}, {"7", "8", "9", "3"}},
     "Система не имеет решений.",
     "Точная арифметика: ранг матрицы 2 из 3. Система имеет множество решений.",
     "",
     ""},
    {"solved by rounding alone, exactly singular",
     {{"0.1", "0.2", "0.3", "1"}, {"0.4", "0.5", "0.6", "2"}, {"0.7", "0.8", "0.9", "3"}},
     "Система успешно решена:",
     "Точная арифметика: ранг матрицы 2 из 3. Система имеет множество решений.",
     "",
     "Точная невязка B − A·X: 1.81898940354586E-13"},
};

// The six-byte text first, as before; the exact lines under it.
TEST_F(ExactAnswerTest, TooltipsAndLabelTellTheExactAnswer)
{
    // Has to outlive the loop, since the cells are read and the tooltips written with this mark.
    const DecimalMarkScope mark('.');
    for (const ExactCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        EnterSystem(c.system);
        Click(Form1->BitBtn1);
        EXPECT_EQ(Form1->Label3->text(), c.label);
        EXPECT_EQ(Form1->Label3->toolTip(), c.labelTip + TStepsWindow::OpeningHint());
        if (c.label == "Система успешно решена:") {
            // The line break is added only together with exact lines; the singular system that
            // rounding solves must show the bare value here, but still a residual line below.
            EXPECT_EQ(SolutionTip(1), Form1->StringGrid1->Cell(0, 1) + (c.x1Lines.isEmpty() ? "" : "\n" + c.x1Lines));
            EXPECT_EQ(ResidualTip(1), Form2->StringGrid1->Cell(0, 1) + "\n" + c.p1Line);
        } else {
            // Without a six-byte solution there is no value to explain, even when the exact
            // verdict is a single solution, as for the rows that store alike.
            EXPECT_FALSE(SolutionTip(1).contains(u'\n')) << SolutionTip(1).toStdString();
            EXPECT_FALSE(ResidualTip(1).contains(u'\n')) << ResidualTip(1).toStdString();
        }
    }
}

// Fractions and the comma as decimal mark, on a system filled by the program. The expected error
// can be followed by hand: 0,441837855377780 less the shown 0,441837855377344 is 4,36E-13, and the
// step between 0,25 and 0,5 is 2^-41 = 4,55E-13, hence 1,0 units.
TEST_F(ExactAnswerTest, AutoFilledIntegersGiveFractions)
{
    const DecimalMarkScope mark(',');
    SetUnknowns(3);
    // Set right before the fill so that the same coefficients come up on each run; the fraction
    // below belongs to this seed.
    RandomSeed = 20;
    Click(Form1->Button1);
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
    EXPECT_EQ(Form1->Label3->toolTip(), Unique3 + TStepsWindow::OpeningHint());
    EXPECT_EQ(SolutionTip(1), "0,441837855377344\n"
                              "Точное решение: 0,441837855377779996505503831465… = 354027/801260\n"
                              "Ошибка: 4,36E-13 (1,0 ед. последнего разряда), верных значащих цифр: 12");
    EXPECT_EQ(ResidualTip(1), Form2->StringGrid1->Cell(0, 1) + "\nТочная невязка B − A·X: -2,5465851649642E-11");
}

// Every change of the system drops every exact line; entering the grid only the label's, whose
// message it replaces; a report of the track bar that leaves N as it was, nothing.
TEST_F(ExactAnswerTest, NoStaleAnswerAfterTheSystemChanges)
{
    // How much of ExactLines() must survive a change. The middle value exists because entering the
    // grid replaces the label's message but leaves the system, and so its other answers, as they
    // were.
    enum class Kept { Nothing, AllButTheLabels, Everything };
    const struct {
        const char* name;
        std::function<void()> change;
        Kept kept;
    } changes[] = {
        {"cell typed", [] { Form1->StringGrid2->model()->setData(Form1->StringGrid2->model()->index(1, 1), "2"); },
         Kept::Nothing},
        {"paste", [] {
             QApplication::clipboard()->setText("5");
             Form1->StringGrid2->setCurrentIndex(Form1->StringGrid2->model()->index(2, 2));
             Form1->StringGrid2->Paste();
         }, Kept::Nothing},
        {"clearing", [] {
             Form1->StringGrid2->setCurrentIndex(Form1->StringGrid2->model()->index(1, 1));
             Form1->StringGrid2->ClearSelected();
         }, Kept::Nothing},
        {"auto-fill", [] { Click(Form1->Button1); }, Kept::Nothing},
        {"change of N", [] { QTest::keyClick(Form1->TrackBar1, Qt::Key_Left); }, Kept::Nothing},
        {"undo of the change of N", [] {
             // Changing N has already dropped the lines; undoing it restores the cells but must
             // not bring the old answer back.
             QTest::keyClick(Form1->TrackBar1, Qt::Key_Left);
             Form1->StringGrid2->Undo();
         }, Kept::Nothing},
        {"a bad cell", [] {
             // The solve stops at the unreadable cell, so the click itself produces no new answer
             // that could hide a stale one.
             Form1->StringGrid2->SetCell(1, 1, "abc");
             Click(Form1->BitBtn1);
         }, Kept::Nothing},
        {"entering the grid", [] {
             // Focus is moved away first, otherwise the grid might already have it and setFocus
             // would cause no entry.
             Form1->BitBtn1->setFocus();
             Form1->StringGrid2->setFocus();
         }, Kept::AllButTheLabels},
        {"a click on the track bar's thumb", [] { ClickThumb(Form1->TrackBar1); }, Kept::Everything},
        {"Right at N = 20", [] { QTest::keyClick(Form1->TrackBar1, Qt::Key_Right); }, Kept::Everything},
    };
    // Focus changes are delivered only in an active window, which the case that enters the grid
    // relies on.
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    for (const auto& [name, change, kept] : changes) {
        SCOPED_TRACE(name);
        // N is put back to its maximum for each case, since earlier ones lower it. From there Left
        // still changes N, while Right has nowhere to go.
        SetUnknowns(MaxUnknowns);
        RandomSeed = 5;
        Click(Form1->Button1);
        Click(Form1->BitBtn1);
        // A refinement of three passes follows the plain solve, called on the session directly, so
        // the lines compared come from a refined solution.
        Lab().Solve(3);
        // Taken before the change and only then compared, because the kinds that keep lines must
        // keep their exact wording, not just show something.
        const QStringList before = ExactLines();
        ASSERT_TRUE(ShowsAnyExactAnswer());
        change();
        if (kept == Kept::Nothing) {
            EXPECT_FALSE(ShowsAnyExactAnswer());
            continue;
        }
        QStringList expected = before;
        if (kept == Kept::AllButTheLabels)
            expected[0].clear();
        EXPECT_EQ(ExactLines(), expected);
    }
}

// Runs the same solve and refinement with the exact explanation on and then off, and demands
// identical results: the explanation may add lines but not alter a number or a text of the
// original display.
TEST_F(ExactAnswerTest, LeavesEveryDesignedValueAsItWas)
{
    // The flag is set ahead of the solve, as the solve is what it governs. The texts are collected
    // twice, after the plain solve and after seven passes, because the refinement overwrites the
    // first grid.
    const auto solveShown = [](bool exactly) {
        Lab().ExplainsExactly = exactly;
        EnterSystem(DecimalSystem());
        Click(Form1->BitBtn1);
        QStringList shown = Row(Form1->StringGrid1, 1, 0, 3) + Row(Form2->StringGrid1, 1, 0, 3) +
                            QStringList{Form1->Label3->text(), Form1->Edit2->text(), Form2->Edit1->text(),
                                        Form2->Edit2->text()};
        SetPasses(7);
        Click(Form3->Button1);
        shown += Row(Form1->StringGrid1, 1, 0, 3) +
                 QStringList{Form3->Edit2->text(), Form3->Edit3->text(), Form3->Edit4->text()};
        return std::make_pair(shown, std::make_pair(Last().X, Last().R));
    };
    const auto with = solveShown(true);
    const auto without = solveShown(false);
    EXPECT_EQ(with.first, without.first);
    // X and R are compared as bytes as well, which does not depend on how a number is printed.
    // Their index starts at 1, unlike the columns 0 to 3 read above.
    for (int q = 1; q <= 4; ++q) {
        EXPECT_TRUE(SameBytes(with.second.first[q], without.second.first[q])) << q;
        EXPECT_TRUE(SameBytes(with.second.second[q], without.second.second[q])) << q;
    }
    // Relies on the run without explanations being the last one.
    EXPECT_FALSE(ShowsAnyExactAnswer());
}

TEST_F(ExactAnswerTest, RefinementShowsTheLargestErrorBeforeAndAfter)
{
    // The note's 227.0 is written with this mark.
    const DecimalMarkScope mark('.');
    EnterSystem(kExactCases[1].system);
    SetPasses(5);
    Click(Form3->Button1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
    // X1 = 0.999999999587089 lies 454 of its own units below the exact 1, 227 of those at 1.
    EXPECT_EQ(Form3->Edit2->Note(), "Наибольшая ошибка решения: 227.0 ед. последнего разряда");
    // Only the wording around the figure is fixed for the error after refinement; its size is left
    // open.
    EXPECT_TRUE(Form3->Edit3->Note().startsWith("Наибольшая ошибка решения: ")) << Form3->Edit3->Note().toStdString();
    EXPECT_TRUE(Form3->Edit3->Note().endsWith(" ед. последнего разряда"));
    // The tooltip follows the refined solution.
    EXPECT_TRUE(SolutionTip(1).startsWith(Form1->StringGrid1->Cell(0, 1) + "\nТочное решение: 1\nОшибка: "));
}

// The tooltips as the mouse brings them, also where the text fits its cell or field.
TEST_F(ExactAnswerTest, TheMouseRestingOnAResultShowsTheExactLines)
{
    const DecimalMarkScope mark(',');
    Form1->show();
    EnterSystem({{"2", "1"}});
    Click(Form1->BitBtn1);
    // Sends the tooltip event itself instead of waiting for a resting mouse. hideText takes effect
    // after a short delay, so the previous tip must be gone first or its text would be read as the
    // answer. A null string means no tip came up.
    const auto tip = [](QWidget* widget, QPoint at) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    auto* grid = Form1->StringGrid1;
    ASSERT_EQ(grid->Cell(0, 1), "0,5");
    // Item views receive tooltip events on their viewport, and visualRect is in viewport
    // coordinates too.
    EXPECT_EQ(tip(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center()),
              "0,5\nТочное решение: 0,5 = 1/2\nОшибка: 0 (0,0 ед. последнего разряда), верных значащих цифр: 15");
    EXPECT_EQ(tip(Form1->Label3, QPoint(5, 5)),
              "Точная арифметика: ранг матрицы 1 из 1. Система имеет единственное решение." +
                  TStepsWindow::OpeningHint());

    SetPasses(2);
    Click(Form3->Button1);
    Form3->show();
    EXPECT_EQ(tip(Form3->Edit3, QPoint(5, 5)), "Наибольшая ошибка решения: 0,0 ед. последнего разряда");
    // Leaves no tip on screen for whatever runs next.
    QToolTip::hideText();
}

// The entry follows the grid's own in its context menu and copies the chosen unknowns.
TEST_F(ExactAnswerTest, CopiesTheChosenExactValues)
{
    // The system X1 + X2 = 1, X1 - 2·X2 = 0 gives X1 = 2/3 and X2 = 1/3, neither of which has a
    // finite decimal.
    const DecimalMarkScope mark(',');
    EnterSystem({{"1", "1", "1"}, {"1", "-2", "0"}});
    EXPECT_FALSE(Form1->CopyExactValues->isEnabled());
    Click(Form1->BitBtn1);
    ASSERT_TRUE(Form1->CopyExactValues->isEnabled());

    const QStringList entries = MenuEntries(Form1->StringGrid1);
    ASSERT_GE(entries.size(), 3);
    EXPECT_TRUE(entries.contains("Копировать"));
    const qsizetype copy = entries.indexOf("Копировать точные значения");
    // The empty string is the separator, so this checks that the entry opens a group of its own.
    // Were the entry absent, indexOf would give -1 and the comparison would fail.
    EXPECT_EQ(entries.mid(copy - 1, 2), (QStringList{"", "Копировать точные значения"}));

    Form1->StringGrid1->selectionModel()->select(
        QItemSelection(Form1->StringGrid1->model()->index(1, 0), Form1->StringGrid1->model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    Form1->CopyExactValues->trigger();
    // The digits are cut, not rounded: 2/3 ends in 6, not 7. A tab separates the columns, and
    // unlike the tooltips there is no ellipsis.
    EXPECT_EQ(QApplication::clipboard()->text(), "0,666666666666666666666666666666\t0,333333333333333333333333333333");
}

}  // namespace
