/*
 * Drives the solver to both ends of the six-byte range and checks that a run ends either in a
 * correct result, in a plain verdict, or in an overflow box that leaves the display as it was.
 * Each case first refines an ordinary system and takes snapshots of the controls and of the stored
 * numbers, then enters its own system, runs it and compares. The Keeps flags say which stored
 * arrays an overflow must leave alone, which depends on how far the calculation got. A small
 * ordinary system solved at the end shows that the program still works afterwards.
 */
#include "MainFixture.h"

#include <ostream>

#include "ModalWatcher.h"
#include "ShownState.h"

namespace {

const QString NotSolved = "Система не решена !";
const QString Solved = "Система успешно решена:";
const QString Overflowed = "Floating point overflow.";

// What an overflow must not have touched, beyond the controls.
enum Keeps : unsigned {
    // One bit for each stored part, so a case can combine them: KeepsAfter | KeepsHistory is 8 +
    // 16 = 24. The flags are read only when the outcome is an overflow.
    KeepsNothing = 0,
    KeepsX = 1,
    KeepsR = 2,
    KeepsBefore = 4,
    KeepsAfter = 8,
    KeepsHistory = 16,
    KeepsRefinement = KeepsBefore | KeepsAfter | KeepsHistory,
    KeepsAll = KeepsX | KeepsR | KeepsRefinement,
};

// One system at the edge of the range and how its run must end. Each row of the system ends with
// its right-hand side.
struct Case {
    const char* name;
    SystemText system;
    int passes;  // 0 solves with the main window's button, else refines
    QString outcome;  // the message, or the error box text
    // Follows from where the overflow strikes. In SubstitutionOverflows X2 = 1.7E38 and X1 =
    // 1.7E38 + 1.7E38 = 3.4E38, beyond the largest 1.7014E38: X has been touched by then, R has
    // not. In RefinementCorrectionOverflows the first solve has already replaced X, R and the
    // error before, so only the later figures survive.
    unsigned keeps;
    // Left empty where the digits are not the point, as for the solution near the edge; the grids
    // are then still compared with the stored numbers.
    QStringList solution;  // checked when given
    // What the label's tooltip says beside the exact verdict: the unknowns beyond the six-byte
    // range, the cells that do not keep their number.
    QString tipNotes = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// The largest six-byte real is 2^127 - 2^87 = 1.70141183460314E38 and the
// smallest 2^-128 = 2.93873587705572E-39.
const Case Cases[] = {
    {"LargestValuesSolve", {{"1.7E38", "1.7E38"}}, 0, Solved, 0, {"1"}},
    {"LargestValuesRefine", {{"-1.7E38", "1.7E38"}}, 50, Solved, 0, {"-1"}},
    {"EdgeBelowTwoToThe127Reads", {{"1", "1.7014118346E38"}}, 0, Solved, 0, {"1.70141183460005E38"}},
    {"EdgeThatRoundsToTwoToThe127IsABadCell", {{"1", "1.70141183460469E38"}}, 0,
     "Система введена неправильно: Ур-е1, B !", 0, {},
     "B ур-я 1: 1.70141183460469E38 не помещается в шестибайтовый формат"},
    {"SmallestValuesSolve", {{"2.94E-39", "0", "2.94E-39"}, {"0", "-2.94E-39", "2.94E-39"}}, 0,
     Solved, 0, {"1", "-1"}},
    {"BelowTheSmallestIsZeroSoNoSolution", {{"2.9E-39", "1"}}, 0, "Система не имеет решений.", 0, {},
     "X1 = 3.44827586206896…E38 не помещается в шестибайтовый формат\nK1 ур-я 1: 2.9E-39 хранится как 0"},
    {"BelowTheSmallestIsZeroSoManySolutions", {{"2.9E-39", "-2.9E-39"}}, 3,
     "Система имеет множество решений.", 0, {},
     "K1 ур-я 1: 2.9E-39 хранится как 0\nB ур-я 1: -2.9E-39 хранится как 0"},
    {"ACellStoredAsZeroChangesTheAnswer", {{"1", "1E-155", "1"}, {"0", "1", "1"}}, 0, Solved, 0, {"1", "1"},
     "K2 ур-я 1: 1E-155 хранится как 0"},
    {"MixedMagnitudes",
     {{"1.7E38", "1", "0", "1.7E38"}, {"1", "2.94E-39", "1", "2"}, {"0", "1", "1E-30", "1"}}, 0,
     Solved, 0, {"1", "1", "1"}},
    {"MixedMagnitudesRefine",
     {{"1.7E38", "1", "0", "1.7E38"}, {"1", "2.94E-39", "1", "2"}, {"0", "1", "1E-30", "1"}}, 4,
     Solved, 0, {"1", "1", "1"}},
    {"PivotOverflowsOnNormalisation", {{"1E-20", "0", "1E20"}, {"0", "1E-21", "0"}}, 0, Overflowed,
     KeepsAll, {}, "X1 = 1E40 не помещается в шестибайтовый формат"},
    {"SolutionBeyondTheRangeOverflows", {{"1E-30", "0", "1E30"}, {"0", "1", "1"}}, 0, Overflowed, KeepsAll, {},
     "X1 = 1E60 не помещается в шестибайтовый формат"},
    {"TinyPivotOverflowsInTheRefinementsFirstSolve", {{"2.94E-39", "1"}}, 7, Overflowed, KeepsAll, {},
     "X1 = 3.40136054421768…E38 не помещается в шестибайтовый формат"},
    {"EliminationDifferenceOverflows", {{"1.7E38", "1.7E38", "1"}, {"1.7E38", "-1.7E38", "1"}}, 0,
     Overflowed, KeepsAll, {}},
    {"SubstitutionOverflows", {{"1", "-1", "1.7E38"}, {"0", "1", "1.7E38"}}, 0, Overflowed,
     KeepsR | KeepsRefinement, {}, "X1 = 3.4E38 не помещается в шестибайтовый формат"},
    {"ResidualSumOverflows",
     {{"1E38", "1E38", "-1E38", "1E38"}, {"0", "1", "0", "1"}, {"0", "0", "1", "1"}}, 0, Overflowed,
     KeepsR | KeepsRefinement, {}},
    {"ResidualSumOverflowsInTheRefinementsFirstSolve",
     {{"1E38", "1E38", "-1E38", "1E38"}, {"0", "1", "0", "1"}, {"0", "0", "1", "1"}}, 2, Overflowed,
     KeepsAll, {}},
    // The solution lies just beyond the largest value; the first solve falls
    // short of it, and the first correction carries X past the range.
    {"SolutionNearTheEdgeSolves", {{"1", "1", "9.19546276e+37"}, {"1", "1.04521377558", "8.841951821e+37"}},
     0, Solved, 0, {}},
    {"RefinementCorrectionOverflows",
     {{"1", "1", "9.19546276e+37"}, {"1", "1.04521377558", "8.841951821e+37"}}, 5, Overflowed,
     KeepsAfter | KeepsHistory, {}},
};

class ExtremeValuesTest : public WindowsTest, public ::testing::WithParamInterface<Case> {
protected:
    // Zero passes means a plain solve from the main window; any other count goes through the
    // refinement window, which solves first and then corrects.
    static void Run(int passes)
    {
        if (passes == 0) {
            Click(Form1->BitBtn1);
        } else {
            SetPasses(passes);
            Click(Form3->Button1);
        }
    }
};

// Each case follows a refinement of an ordinary system, so every result and
// refinement figure holds something an error must leave alone, and the message
// reads differently from every outcome.
TEST_P(ExtremeValuesTest, EndsInAResultOrAnOverflowThatLeavesTheStateAlone)
{
    const Case& c = GetParam();
    EnterSystem(DecimalSystem());
    Run(3);
    ASSERT_EQ(Form1->Label3->text(), Solved);
    // Calls the grid's entry handler to replace the message of success. Without it, a run that
    // never wrote its own message would still find the expected text in the label.
    Form1->StringGrid2Enter();
    // Both snapshots must come before the case's system is entered, so they hold the refined
    // ordinary system.
    const ShownState shown = ShownState::Take();
    const StoredState stored = StoredState::Take();

    EnterSystem(c.system);
    const int n = Lab().N();
    // In place before the run, because a modal error box keeps the click from returning until it
    // is closed.
    ModalWatcher watcher;
    Run(c.passes);

    // Takes the tooltip apart: the exact verdict comes first, the hint about the steps last, and
    // what remains between them are the notes under test. Splitting an empty text still gives one
    // empty entry, so first() is valid; after the verdict is removed the list can be empty, hence
    // the check before last().
    QStringList notes = Form1->Label3->toolTip().split(u'\n');
    const bool exactVerdict = notes.first().startsWith("Точная арифметика: ранг матрицы");
    if (exactVerdict)
        notes.removeFirst();
    if (!notes.isEmpty() && notes.last().startsWith("Ход решения по шагам"))
        notes.removeLast();
    EXPECT_EQ(notes.join(u'\n'), c.tipNotes);
    if (c.outcome == Overflowed) {
        EXPECT_TRUE(exactVerdict) << "the exact answer also after the error box";
        EXPECT_EQ(watcher.Texts(), QStringList{Overflowed});
        // The comparison includes the message, so the label must still read as it did before the
        // run.
        EXPECT_EQ(ShownState::Take(), shown);
        const StoredState now = StoredState::Take();
        // Tested in both directions: a part without its flag must have changed. A flag missing
        // from the table therefore fails just like a wrong one.
        EXPECT_EQ(SameStore(now.x, stored.x), (c.keeps & KeepsX) != 0);
        EXPECT_EQ(SameStore(now.r, stored.r), (c.keeps & KeepsR) != 0);
        EXPECT_EQ(SameStore(now.before, stored.before), (c.keeps & KeepsBefore) != 0);
        EXPECT_EQ(SameStore(now.after, stored.after), (c.keeps & KeepsAfter) != 0);
        EXPECT_EQ(SameStore(now.history, stored.history), (c.keeps & KeepsHistory) != 0);
        // The average, maximum and minimum errors have no flag because an overflow has to leave
        // them alone in each case, however far it got.
        EXPECT_TRUE(SameStore(now.avg, stored.avg));
        EXPECT_TRUE(SameStore(now.max, stored.max));
        EXPECT_TRUE(SameStore(now.min, stored.min));
    } else if (c.outcome == Solved) {
        EXPECT_TRUE(watcher.Texts().isEmpty());
        EXPECT_EQ(Form1->Label3->text(), Solved);
        QStringList x, r;
        // Builds the expected rows from the session's own numbers, so the display is checked
        // against the store even when no solution is listed. X and R start at index 1, the grid
        // columns at 0.
        for (int q = 1; q <= n; ++q) {
            x << Text(Last().X[q]);
            r << Text(Last().R[q]);
        }
        EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, n - 1), x);
        EXPECT_EQ(Row(Form2->StringGrid1, 1, 0, n - 1), r);
        EXPECT_EQ(Form1->Edit2->text(), Text(Last().AvgError));
        if (!c.solution.isEmpty()) {
            EXPECT_EQ(x, c.solution);
        }
        if (c.passes > 0) {
            // The history is indexed by pass, so the field shows the entry of the last pass.
            EXPECT_EQ(Form3->Edit4->text(), Text(Last().refinement.history[c.passes]));
        }
    } else {
        // Covers the verdicts without a unique solution and the unreadable cell: no box appears,
        // and the message changes while the earlier results stay on display.
        EXPECT_TRUE(watcher.Texts().isEmpty());
        EXPECT_EQ(Form1->Label3->text(), c.outcome);
        ShownState expected = shown;
        expected.message = c.outcome;
        const ShownState now = ShownState::Take();
        // A refinement shows its figures whatever the verdict; the results stay.
        EXPECT_EQ(now.solution, expected.solution);
        EXPECT_EQ(now.residuals, expected.residuals);
        EXPECT_EQ(now.errorsChart, expected.errorsChart);
        if (c.passes == 0) {
            EXPECT_EQ(now, expected);
        }
    }

    // The texts gathered so far are dropped so that only a box from this last solve can fail the
    // check. 4·X1 = 2 and 2·X2 = 1 are exact in binary, so both unknowns are 0.5 and both
    // residuals exactly 0.
    watcher.Clear();
    EnterSystem({{"4", "0", "2"}, {"0", "2", "1"}});
    Run(0);
    EXPECT_TRUE(watcher.Texts().isEmpty());
    EXPECT_EQ(Form1->Label3->text(), Solved);
    EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, 1), (QStringList{"0.5", "0.5"}));
    EXPECT_EQ(Row(Form2->StringGrid1, 1, 0, 1), (QStringList{"0", "0"}));
}

// Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores
// and needs each name to be unique. New entries in Cases must keep to that.
std::string CaseName(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(EdgesOfTheRange, ExtremeValuesTest, ::testing::ValuesIn(Cases), CaseName);

}  // namespace
