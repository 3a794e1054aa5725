/*
 * Tests the system grid of the main window by real input: clipboard pastes, keys, clicks and track
 * bar moves. A test brings the grid to a known state, acts through the focused widget, then
 * compares the grid's texts, N, the message label and the window sizes with expected values.
 * ValueCells takes a snapshot of the grid as a map from (column, row) to text, and Block and
 * BlockCells build a clipboard text and the map it should produce. Keys go to whatever has the
 * focus, so a cell or control must be focused before a key is sent.
 */
#include "MainFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <ostream>
#include <utility>

#include "ShownState.h"
#include "ui/report/ReportCommands.h"
#include "ui/steps/StepsWindow.h"
#include "ui/toolkit/GridActions.h"
#include "core/DecimalMarkScope.h"

namespace {

// The two messages a paste can leave in Label3: the first when the whole block fitted, the second
// when part of it was cut off.
const QString NotSolved = "Система не решена !";
const QString Clipped = "Часть вставки вне системы отброшена !";

using Cells = std::map<std::pair<int, int>, QString>;

// How much of a pasted block fits into the system, counted from the first cell.
struct CellsOfBlock {
    int cols;
    int rows;
};

// Every value cell the system grid keeps, shown or hidden, that holds a text.
Cells ValueCells()
{
    Cells cells;
    // The bounds go beyond column MaxUnknowns + 1 and row MaxUnknowns, the last ones a system can
    // use, so a text written outside the system shows up in a comparison. Empty cells are left
    // out, which makes a cleared cell equal to one that was not filled.
    for (int c = 1; c <= MaxUnknowns + 3; ++c)
        for (int r = 1; r <= MaxUnknowns + 2; ++r)
            if (!Form1->StringGrid2->Cell(c, r).isEmpty())
                cells[{c, r}] = Form1->StringGrid2->Cell(c, r);
    return cells;
}

// A block of rows x cols texts, "r.c" in each, separated as given.
QString Block(int rows, int cols, const QString& separator = "\t", const QString& lineEnd = "\r\n")
{
    QString text;
    for (int r = 1; r <= rows; ++r) {
        // The last column gets the line end in place of a separator, and so does the last row:
        // Block(1, 2) is "1.1", a tab, "1.2" and CR LF.
        for (int c = 1; c <= cols; ++c)
            text += QString::number(r) + "." + QString::number(c) + (c < cols ? separator : lineEnd);
    }
    return text;
}

// The map Block's text should produce with its top left at (fromCol, fromRow). Keys are column
// first while texts are row first: BlockCells(2, 3, 2, 1) has "1.1" at {2, 1} and "2.3" at {4, 2}.
Cells BlockCells(int rows, int cols, int fromCol = 1, int fromRow = 1)
{
    Cells cells;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            cells[{fromCol + c - 1, fromRow + r - 1}] = QString::number(r) + "." + QString::number(c);
    return cells;
}

class MainGridTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    static toolkit::StringGrid* Grid() { return Form1->StringGrid2; }

    static void Current(int col, int row)
    {
        // The focus is set along with the current cell because Key sends to the focused widget.
        // The model takes row before column, the reverse of this helper's arguments.
        Grid()->setFocus(Qt::OtherFocusReason);
        Grid()->setCurrentIndex(Grid()->model()->index(row, col));
    }

    // Ctrl is the default modifier, so a plain key needs an explicit {}. The focus widget is
    // looked up at the moment of the call; with a cell editor open, the key goes to that editor.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Makes one cell current, which drops a range selected before. Tests of pasting onto a range
    // therefore set the clipboard and press Ctrl+V themselves.
    static void PasteAt(int col, int row, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        Current(col, row);
        Key(Qt::Key_V);
    }

    // Sizes, headers and texts of N as a move of the track bar leaves them.
    static void ExpectSizedFor(int n)
    {
        EXPECT_EQ(Lab().N(), n);
        EXPECT_EQ(Form1->TrackBar1->Position(), n);
        EXPECT_EQ(Form1->Edit1->text(), QString::number(n));
        // One header column, n coefficient columns and the right-hand side make n + 2. For n = 5
        // the grid is 360 by 135.
        EXPECT_EQ(Grid()->ColCount(), n + 2);
        EXPECT_EQ(Grid()->size(), QSize(51 * n + 105, 22 * n + 25));
        // The width stays at 465 up to n = 6, where 51 · 6 + 127 = 433, and grows from n = 7,
        // where it is 484.
        EXPECT_EQ(Form1->frameGeometry().size(), QSize(std::max(465, 51 * n + 127), 22 * n + 203));
        EXPECT_EQ(Row(Grid(), 0, 1, n + 1), Numbered("K", 1, n) + QStringList{"B"});
        EXPECT_EQ(Column(Grid(), 0, 1, n), Numbered("Ур-е:", 1, n));
        EXPECT_EQ(Row(Form1->StringGrid1, 0, 0, n - 1), Numbered("X", 1, n));
        EXPECT_EQ(Row(Form2->StringGrid1, 0, 0, n - 1), Numbered("P", 1, n));
    }
};

// How the cells a paste lands on are chosen: the current cell alone, a click and a
// Shift+click, a current cell and Shift with arrows towards the second corner, or Ctrl+A.
enum class Gesture { Current, ShiftClick, ShiftArrows, SelectAll };

// (col, row) is where the gesture starts and (toCol, toRow) the opposite corner, which may lie to
// the left or above. For Current and SelectAll the second corner is not used.
struct Selection {
    Gesture gesture;
    int col;
    int row;
    int toCol;
    int toRow;
};

Selection At(int col, int row)
{
    return {Gesture::Current, col, row, col, row};
}

// The fields n, clipped and cells are what the paste should leave: N, whether the message tells of
// a cut, and the complete set of filled cells.
struct PasteCase {
    const char* name;
    QString clipboard;
    Selection selection;
    int n;
    bool clipped;
    std::function<Cells()> cells;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the object's raw bytes.
void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasteTable : public MainGridTest, public ::testing::WithParamInterface<PasteCase> {
protected:
    static void ClickCell(int col, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // grid widget around it.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers,
                          Grid()->visualRect(Grid()->model()->index(row, col)).center());
    }

    static void Choose(const Selection& s)
    {
        switch (s.gesture) {
        case Gesture::Current:
            Current(s.col, s.row);
            break;
        case Gesture::ShiftClick:
            ClickCell(s.col, s.row);
            ClickCell(s.toCol, s.toRow, Qt::ShiftModifier);
            break;
        case Gesture::ShiftArrows:
            ClickCell(s.col, s.row);
            // Walks the columns first, then the rows, one key per cell in the direction of the far
            // corner: (3, 2) to (5, 4) is two Rights and two Downs. A far corner equal to the
            // start sends no key.
            for (int c = s.col; c != s.toCol; c += s.toCol > c ? 1 : -1)
                Key(s.toCol > c ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
            for (int r = s.row; r != s.toRow; r += s.toRow > r ? 1 : -1)
                Key(s.toRow > r ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
            break;
        case Gesture::SelectAll:
            ClickCell(s.col, s.row);
            Key(Qt::Key_A);
            break;
        }
    }
};

TEST_P(PasteTable, LeavesTheCellsNAndMessageOfTheBlock)
{
    const PasteCase& p = GetParam();
    const DecimalMarkScope comma(',');
    // The solve replaces the message first. Without it, a paste that left the label alone could
    // pass as one that set NotSolved.
    Click(Form1->BitBtn1);
    ASSERT_NE(Form1->Label3->text(), NotSolved) << "the paste must set the message";
    QApplication::clipboard()->setText(p.clipboard);
    Choose(p.selection);
    Key(Qt::Key_V);
    ExpectSizedFor(p.n);
    EXPECT_EQ(ValueCells(), p.cells());
    EXPECT_EQ(Form1->Label3->text(), p.clipped ? Clipped : NotSolved);
}

// GoogleTest builds the test's name from this text, so case names must be unique and made of
// letters and digits.
std::string CaseName(const ::testing::TestParamInfo<PasteCase>& param)
{
    return param.param.name;
}

// Both corners are included: Filled(2, 2, 5, 4, text) covers 4 columns by 3 rows, 12 cells.
Cells Filled(int left, int top, int right, int bottom, const QString& text)
{
    Cells cells;
    for (int c = left; c <= right; ++c)
        for (int r = top; r <= bottom; ++r)
            cells[{c, r}] = text;
    return cells;
}

// A block of k rows by k + 1 columns pasted at the first cell counts as a whole system and sets N
// to k, as 2 by 3 gives N 2. The cases that expect 5 keep the N the window starts with: other
// shapes, a single row (although 1 by 2 would be a system of one unknown), a block away from the
// first cell, and one of more than 20 rows, which is cut to the 5 by 6 cells in view.
INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteTable,
    ::testing::Values(
        PasteCase{"SpreadsheetRowsWithCrLfAndDecimalCommas", "1,5\t-2\t3E-4\r\n4\t5,25\t6\r\n", At(1, 1), 2, false,
                  [] { return Cells{{{1, 1}, "1,5"}, {{2, 1}, "-2"}, {{3, 1}, "3E-4"},
                                    {{1, 2}, "4"}, {{2, 2}, "5,25"}, {{3, 2}, "6"}}; }},
        PasteCase{"SemicolonsOfARussianSpreadsheet", "1,5; 2 ;3\n4;5;6\n7;8;9\n", At(1, 1), 5, false,
                  [] { return Cells{{{1, 1}, "1,5"}, {{2, 1}, "2"}, {{3, 1}, "3"}, {{1, 2}, "4"}, {{2, 2}, "5"},
                                    {{3, 2}, "6"}, {{1, 3}, "7"}, {{2, 3}, "8"}, {{3, 3}, "9"}}; }},
        PasteCase{"RunsOfSpaces", "  7   8  9 \n 1 2 3", At(1, 1), 2, false,
                  [] { return Cells{{{1, 1}, "7"}, {{2, 1}, "8"}, {{3, 1}, "9"},
                                    {{1, 2}, "1"}, {{2, 2}, "2"}, {{3, 2}, "3"}}; }},
        PasteCase{"ARaggedBlockFillsItsGapsWithEmptyTexts", "1\t2\t3\n4\n5\t6", At(1, 1), 5, false,
                  [] { return Cells{{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 1}, "3"}, {{1, 2}, "4"},
                                    {{1, 3}, "5"}, {{2, 3}, "6"}}; }},
        PasteCase{"ASeparatorAtEachLineEndCountsNoCell", "1.1;1.2;1.3;\r\n2.1;2.2;2.3;\r\n\r\n", At(1, 1), 2, false,
                  [] { return BlockCells(2, 3); }},
        PasteCase{"ASingleRowAtTheFirstCellIsWrittenAsCells", "3\t4", At(1, 1), 5, false,
                  [] { return Cells{{{1, 1}, "3"}, {{2, 1}, "4"}}; }},
        PasteCase{"TheWholeLargestSystem", Block(20, 21), At(1, 1), 20, false, [] { return BlockCells(20, 21); }},
        PasteCase{"ASystemLargerThanTwentyKeepsNAndIsCut", Block(21, 22), At(1, 1), 5, true,
                  [] { return BlockCells(5, 6); }},
        PasteCase{"ASystemShapeAwayFromTheFirstCellKeepsN", Block(2, 3), At(2, 1), 5, false,
                  [] { return BlockCells(2, 3, 2, 1); }},
        PasteCase{"ABlockRunningOverTheEdgeIsCut", Block(3, 3, ";", "\n"), At(5, 4), 5, true, [] {
                      // From column 5 and row 4 at N 5, just columns 5 and 6 and rows 4 and 5
                      // remain, so the third column and third row of the block are dropped.
                      return Cells{{{5, 4}, "1.1"}, {{6, 4}, "1.2"}, {{5, 5}, "2.1"}, {{6, 5}, "2.2"}};
                  }},
        PasteCase{"ASelectionByShiftClickPastesAtItsTopLeft", Block(5, 6), {Gesture::ShiftClick, 1, 1, 6, 5}, 5,
                  false, [] { return BlockCells(5, 6); }},
        PasteCase{"ASelectionFromItsFarCornerPastesAtItsTopLeft", Block(2, 2), {Gesture::ShiftClick, 4, 3, 2, 2}, 5,
                  false, [] { return BlockCells(2, 2, 2, 2); }},
        PasteCase{"ASelectionByShiftArrowsPastesAtItsTopLeft", Block(2, 2), {Gesture::ShiftArrows, 3, 2, 5, 4}, 5,
                  false, [] { return BlockCells(2, 2, 3, 2); }},
        PasteCase{"EverythingSelectedPastesASystemAtTheFirstCell", Block(3, 4), {Gesture::SelectAll, 4, 4, 4, 4}, 3,
                  false, [] { return BlockCells(3, 4); }},
        PasteCase{"OneValueFillsTheSelectedRange", "-2,5\r\n", {Gesture::ShiftClick, 5, 4, 2, 2}, 5, false,
                  [] { return Filled(2, 2, 5, 4, "-2,5"); }},
        PasteCase{"ABlockOntoALargerRangeIsWrittenOnce", Block(2, 2), {Gesture::ShiftArrows, 2, 2, 5, 5}, 5,
                  false, [] { return BlockCells(2, 2, 2, 2); }}),
    CaseName);

TEST_F(MainGridTest, CopiedTextsPasteElsewhereAsTheyWere)
{
    RandomSeed = 7;
    SetUnknowns(4);
    Click(Form1->Button1);
    Current(2, 1);
    // Rows 1 to 2 and columns 2 to 4, again with the row first. The copied block is 2 by 3, the
    // shape of a system, but it is pasted at (1, 3), so N has to stay 4.
    Grid()->selectionModel()->select(QItemSelection(Grid()->model()->index(1, 2), Grid()->model()->index(2, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    Key(Qt::Key_C);
    const QStringList copied = {Grid()->Cell(2, 1), Grid()->Cell(3, 1), Grid()->Cell(4, 1),
                                Grid()->Cell(2, 2), Grid()->Cell(3, 2), Grid()->Cell(4, 2)};
    PasteAt(1, 3, QApplication::clipboard()->text());
    EXPECT_EQ((QStringList{Grid()->Cell(1, 3), Grid()->Cell(2, 3), Grid()->Cell(3, 3), Grid()->Cell(1, 4),
                           Grid()->Cell(2, 4), Grid()->Cell(3, 4)}),
              copied);
    EXPECT_EQ(Lab().N(), 4);
}

// The state of the system as undo and redo must bring it back.
struct SystemState {
    // The default comparison covers both members, so an undo that restores the texts but not N
    // counts as a failure.
    Cells cells;
    int n;
    bool operator==(const SystemState&) const = default;
};

void PrintTo(const SystemState& state, std::ostream* out)
{
    *out << "N " << state.n << ":";
    for (const auto& [cell, text] : state.cells)
        *out << " (" << cell.first << "," << cell.second << ")=" << text.toStdString();
}

// Every kind of step, undone to the start and redone to the end, with things
// between them that change no cell: a click on the track bar's thumb, a solve,
// a click into the grid.
TEST_F(MainGridTest, UndoAndRedoWalkTypingPasteWithNCutClearingAndAutoFill)
{
    const auto state = [] { return SystemState{ValueCells(), Lab().N()}; };
    const auto clickThumb = [] { ClickThumb(Form1->TrackBar1); };
    EnterSystem(DecimalSystem());
    // states[i] is the system after step i and states[0] the start. Six steps follow: typing,
    // paste, track bar, cut, clearing and auto-fill.
    std::vector<SystemState> states{state()};

    Current(2, 2);
    // The first digit opens the cell editor, which takes the focus, so the widget is looked up
    // again for the second digit.
    for (const char key : {'4', '2'})
        QTest::keyClick(QApplication::focusWidget(), key);
    Key(Qt::Key_Return, {});
    // The cell editor commits through a queued call.
    QCoreApplication::processEvents();
    states.push_back(state());
    clickThumb();
    ASSERT_EQ(state(), states.back());

    PasteAt(1, 1, "1\t2\t3\n4\t5\t6");
    ASSERT_EQ(Lab().N(), 2);
    states.push_back(state());
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");

    // A run of moves of the track bar is one step.
    Form1->TrackBar1->setFocus();
    // N goes from 2 through 3 to 4, but one state is recorded, since one undo must take back both
    // moves.
    Key(Qt::Key_Right, {});
    Key(Qt::Key_Right, {});
    ASSERT_EQ(Lab().N(), 4);
    states.push_back(state());
    clickThumb();

    Current(1, 1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_X);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2");
    states.push_back(state());

    Current(3, 2);
    Key(Qt::Key_Delete, {});
    states.push_back(state());

    Click(Form1->Button1);
    states.push_back(state());
    clickThumb();
    ASSERT_EQ(state(), states.back());
    // A step that changed nothing would make its undo and redo look right whatever they did.
    for (std::size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        // Solving before the undo puts another message in the label, so finding NotSolved
        // afterwards shows that the undo itself reset it. The click on the button is followed by
        // Current because the undo key needs the grid focused.
        Click(Form1->BitBtn1);
        Current(1, 1);
        Key(Qt::Key_Z);
        EXPECT_EQ(state(), states[i - 1]) << "undo of step " << i;
        ExpectSizedFor(states[i - 1].n);
        EXPECT_EQ(Form1->Label3->text(), NotSolved);
    }
    // Exactly states.size() − 1 undos lead back to the start; the cells EnterSystem filled in must
    // not be left as further steps.
    EXPECT_FALSE(Grid()->Actions()->Undo()->isEnabled());
    for (std::size_t i = 1; i < states.size(); ++i) {
        clickThumb();
        Current(1, 1);
        // Odd steps are redone with Ctrl+Y and even ones with Ctrl+Shift+Z, so both shortcuts are
        // covered.
        Key(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(state(), states[i]) << "redo of step " << i;
        ExpectSizedFor(states[i].n);
    }
    EXPECT_FALSE(Grid()->Actions()->Redo()->isEnabled());

    // A new step after an undo leaves nothing to redo.
    Key(Qt::Key_Z);
    PasteAt(2, 1, "5");
    EXPECT_FALSE(Grid()->Actions()->Redo()->isEnabled());
    Key(Qt::Key_Z);
    // The first undo went back to the state before auto-fill, and this one removes the pasted 5,
    // so the same state is expected again.
    EXPECT_EQ(state(), states[states.size() - 2]);
}

// Whatever reads or rewrites the system first puts the text of an open cell editor into its cell,
// as a step of its own: the solve sees what the screen shows, and nothing drops the typed text.
TEST_F(MainGridTest, AnOpenCellEditorIsCommittedBeforeTheSystemIsReadOrRewritten)
{
    const DecimalMarkScope mark('.');
    // An angle delta of 120 is one notch of a standard wheel. sendEvent delivers at once, so the
    // effect can be checked on return.
    const auto wheel = [](int notches) {
        const QPoint at = Form1->TrackBar1->rect().center();
        QWheelEvent event(at, Form1->TrackBar1->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form1->TrackBar1, &event);
    };
    // steps tells the loop below how many undos belong to the action before the typed text's own
    // undo is due. solves selects the check of the new solution.
    const struct {
        const char* name;
        std::function<void()> act;
        // The steps the action itself adds after the typed text's.
        int steps;
        bool solves;
    } cases[] = {
        {"Alt+Р solves",
         [] {
             // The key goes to the window's handle so that it passes through shortcut handling as
             // a real key press does. The solve is waited for, as it need not be finished when the
             // key event returns.
             QTest::sendKeyEvent(QTest::Click, Form1->windowHandle(), Qt::Key(0x0420), QStringLiteral("р"),
                                 Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Label3->text() == "Система успешно решена:"; }));
         },
         0, true},
        {"the refinement window's button", [] { Click(Form3->Button1); }, 0, true},
        {"auto-fill pressed without moving the focus", [] { Form1->Button1->click(); }, 1, false},
        {"paste from the menu", [] {
             // Two steps result: the editor's 7 is committed first, then the paste puts 5 over it.
             // One undo shows 7 again, the next shows 1.
             QApplication::clipboard()->setText("5");
             Grid()->Actions()->Paste()->trigger();
             EXPECT_EQ(Grid()->Cell(1, 1), "5");
         },
         1, false},
        {"the wheel on the track bar", [wheel] { wheel(1); }, 1, false},
        {"a key on the track bar", [] { QTest::keyClick(Form1->TrackBar1, Qt::Key_Left); }, 1, false},
        {"the report", [] { EXPECT_EQ(Form1->Reports->Read().system.value(0).value(0), "7"); }, 0, false},
        {"the step window, which then offers the old solve no more", [] {
             Form1->ShowSteps->trigger();
             EXPECT_EQ(StepsWindow->StepLabel->text(), "Шаг —");
             StepsWindow->hide();
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // x + y = 2 and x − y = 0 give x = 1, an answer the solves below must replace.
        EnterSystem({{"1", "1", "2"}, {"1", "-1", "0"}});
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->StringGrid1->Cell(0, 1), "1");
        Current(1, 1);
        // Typing opens the editor with the 7 in it while the cell still holds 1. The assertions
        // confirm that state, without which the action would have nothing to commit.
        QTest::keyClick(QApplication::focusWidget(), '7');
        ASSERT_NE(Grid()->indexWidget(Grid()->currentIndex()), nullptr);
        ASSERT_EQ(Grid()->Cell(1, 1), "1");

        c.act();
        EXPECT_EQ(Grid()->indexWidget(Grid()->model()->index(1, 1)), nullptr);
        if (c.solves) {
            // 7x + y = 2, x - y = 0.
            EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, 1), (QStringList{"0.25", "0.25"}));
            EXPECT_TRUE(Form1->StringGrid1->model()->index(1, 0).data(Qt::ToolTipRole).toString().startsWith(
                "0.25\nТочное решение: 0.25 = 1/4\n"));
        }
        // First the action's own steps are undone, which must leave the 7 and N 2; one further
        // undo then has to bring back the 1.
        for (int i = 0; i < c.steps; ++i)
            Grid()->Undo();
        EXPECT_EQ(Grid()->Cell(1, 1), "7");
        EXPECT_EQ(Lab().N(), 2);
        Grid()->Undo();
        EXPECT_EQ(Grid()->Cell(1, 1), "1");
    }
}

// The pasted texts are the typed texts, so the solve gives the same bits.
TEST_F(MainGridTest, SolvingAPastedSystemGivesTheBitsOfTypingIt)
{
    for (const char mark : {'.', ','}) {
        SCOPED_TRACE(mark);
        const DecimalMarkScope scope(mark);
        SystemText system = DecimalSystem();
        QString clipboard;
        for (QStringList& row : system) {
            // The texts must use the mark in force for both the typing and the paste, so they are
            // rewritten before either.
            row.replaceInStrings(".", QString(QChar::fromLatin1(mark)));
            clipboard += row.join('\t') + "\r\n";
        }
        EnterSystem(system);
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        // Held by value because Last() refers to the session's latest solve, which the second
        // solve replaces.
        const TVector typed = Last().X;

        // Shrinks N to 1 and overwrites the cells with auto-fill, so the paste has to supply the
        // system and raise N to 4 by itself.
        SetUnknowns(1);
        Click(Form1->Button1);
        PasteAt(1, 1, clipboard);
        ASSERT_EQ(Lab().N(), 4);
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        // Comparing stored bytes also catches a difference in the last bits that formatted text
        // could hide.
        for (int q = 1; q <= 4; ++q)
            EXPECT_TRUE(SameBytes(Last().X[q], typed[q])) << q;

        Form1->StringGrid1->setFocus();
        Key(Qt::Key_A);
        Key(Qt::Key_C);
        // Selecting everything copies the value row without the X headings, and a single row has
        // no line end after it.
        EXPECT_EQ(QApplication::clipboard()->text(), Row(Form1->StringGrid1, 1, 0, 3).join('\t'));
    }
}

// A hostile clipboard writes value cells only and nothing else.
TEST_F(MainGridTest, AHostileClipboardWritesOnlyValueCells)
{
    QString controls;
    // Over five million characters in a repeated group of six. The semicolon splits a group into
    // two cells of two control characters and the carriage return ends the row.
    while (controls.size() < 5 << 20)
        controls += QString::fromUtf8("\x01\x7f;\x1b\x08\r");
    QString columns;
    for (int c = 0; c < 10000; ++c)
        columns += "1 ";
    const QString oneLine(1 << 20, QChar(u'ж'));

    for (const QString& text : {controls, columns, oneLine}) {
        EnterSystem(DecimalSystem());
        Click(Form1->BitBtn1);
        const ShownState before = ShownState::Take();
        Cells expected = ValueCells();
        // At N 4, the control text fills 2 columns of 4 rows, the row of 10000 ones fills the 5
        // columns up to the right-hand side, and the unbroken line is one cell.
        const CellsOfBlock cut = text == controls ? CellsOfBlock{2, 4} : text == columns ? CellsOfBlock{5, 1}
                                                                                          : CellsOfBlock{1, 1};
        // The cells the paste may write are removed from both maps, so the comparison covers just
        // the ones it must leave alone.
        for (int r = 0; r < cut.rows; ++r)
            for (int c = 0; c < cut.cols; ++c)
                expected.erase({1 + c, 1 + r});
        PasteAt(1, 1, text);
        ExpectSizedFor(4);
        Cells after = ValueCells();
        for (int r = 0; r < cut.rows; ++r)
            for (int c = 0; c < cut.cols; ++c)
                after.erase({1 + c, 1 + r});
        EXPECT_EQ(after, expected);
        ShownState now = ShownState::Take();
        EXPECT_EQ(now.message, text == oneLine ? NotSolved : Clipped);
        // The message is the one part expected to change, so it is evened out before the rest is
        // compared as a whole.
        now.message = before.message;
        EXPECT_EQ(now, before);
        // The bool adds one: the first cell keeps both control characters of its group, has one
        // character for the row of ones, and holds the long line at full length.
        EXPECT_EQ(Grid()->Cell(1, 1).size(), text == oneLine ? oneLine.size() : 1 + (text == controls));
    }
}

// The last grid lines lie just outside the grid; reaching the last column or row
// must not scroll the headers out of sight, at any N.
TEST_F(MainGridTest, TheGridsNeverScroll)
{
    // Checks the scroll positions and also which cell lies under the top left pixel, which must be
    // the header corner.
    const auto atOrigin = [](const toolkit::StringGrid* grid) {
        return grid->horizontalScrollBar()->value() == 0 && grid->verticalScrollBar()->value() == 0 &&
               grid->indexAt(QPoint(1, 1)) == grid->model()->index(0, 0);
    };
    for (const int n : {5, 20, 1}) {
        SetUnknowns(n);
        Current(n + 1, 1);
        EXPECT_TRUE(atOrigin(Grid())) << "B column at N " << n;
        // With the default modifier this is Ctrl+End, which moves to the last cell of the grid.
        Key(Qt::Key_End);
        EXPECT_TRUE(atOrigin(Grid())) << "last row at N " << n;
        // Shrinks while the current cell sits in the last column and row, which then disappear. At
        // N 1 the limit keeps N at 1.
        SetUnknowns(std::max(1, n - 2));
        EXPECT_TRUE(atOrigin(Grid())) << "shrunk from N " << n;
        EXPECT_EQ(Grid()->columnViewportPosition(0), 0);
        SetUnknowns(n);
        EXPECT_TRUE(atOrigin(Grid())) << "grown back to N " << n;
        for (toolkit::StringGrid* grid : {Form1->StringGrid1, Form2->StringGrid1}) {
            grid->setFocus();
            // In these grids row 0 holds the headings and the values start at column 0, so the
            // last value is at row 1, column n − 1.
            grid->setCurrentIndex(grid->model()->index(1, n - 1));
            EXPECT_TRUE(atOrigin(grid)) << grid->accessibleName().toStdString() << " at N " << n;
        }
    }
}

TEST_F(MainGridTest, ResultsShowTheirExponentAndEveryControlHasAName)
{
    EnterSystem({{"1E38", "1"}});
    Click(Form1->BitBtn1);
    // The expected text is written with a comma and converted to the mark in force, as this test
    // sets none of its own.
    ASSERT_EQ(Form1->StringGrid1->Cell(0, 1), QString("1,00000000000024E-38").replace(u',', QChar::fromLatin1(DecimalMark)));
    // The cell keeps the full text, while the shown text drops middle digits for an ellipsis;
    // cutting the end instead would hide that the value is near 1E-38.
    EXPECT_EQ(Form1->StringGrid1->ShownText(0, 1), QString("1") + QChar(0x2026) + "E-38");

    const std::pair<QWidget*, QString> named[] = {
        {Form1->TrackBar1, "Число неизвестных"}, {Form1->Edit1, "Число неизвестных"},
        {Form1->Edit2, "Средняя погрешность"},    {Form1->StringGrid1, "Решение"},
        {Form1->StringGrid2, "Система"},          {Form1->BitBtn1, "Решение системы"},
        {Form2->Edit1, "Максимал."},              {Form2->Edit2, "Минимал."},
        {Form2->StringGrid1, "Погрешности"},      {Form3->TrackBar1, "Число повторных пересчётов"},
        {Form3->Edit2, "До пересчёта"},           {Form3->Edit3, "После"},
        {Form3->Edit4, "Разница"},                {Form3->Chart1, "Диаграмма изменения разницы"},
    };
    for (const auto& [control, name] : named) {
        // The interface belongs to Qt's accessibility cache, so it is not deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }
    QAccessibleInterface* solution = QAccessible::queryAccessibleInterface(Form1->StringGrid1);
    // A value cell's description carries its column heading, which ties the number to its unknown.
    EXPECT_EQ(solution->tableInterface()->cellAt(1, 0)->text(QAccessible::Description), "X1");
}

}  // namespace
